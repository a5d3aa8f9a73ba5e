// Loan billing on the demo company in the browser: a loan from a lender entered on the demo's
// notes-payable and interest-expense accounts with its schedule, then "Create AP Invoices" proposes
// the demo's open payables invoice batch and bills the loan's first month into it.
import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, entryLike, log, messageText, pressButton, settle, shoot, typeInto, waitForNewTopWindow,
  waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

export async function demoLoanBilling(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLLOAN"]');
  const list = await waitForTopWindow(page, /^Loans$/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.tabs button[data-equate="?Tab:Lenders"]').click();
  await settle(page);
  await pressButton(list, /^\?LenderInsert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Loan from a Lender/);
  for (const [equate, text] of [['Description', 'Loader note'], ['VENDORID', '1001'], ['LoanAccount', '25000000'],
    ['InterestAccount', '68000000'], ['LOANAMOUNT', '12000'], ['INTERESTRATE', '6'], ['TERMINMONTHS', '12']]) {
    await typeInto(form, new RegExp(`^\\?GLLO:${equate}$`), text);
    await settle(page);
    await answerMessages(page, artefacts, `demo loan ${equate}`);
  }
  await (await entryLike(form, /^\?GLLO:MONTHLYPAYMENT$/)).click();  // the payment is worked out as it is entered
  await settle(page);
  await typeInto(form, /^\?GLLO:DUEDATE$/, '1/15/25');
  await settle(page);
  await form.locator('.tabs button[data-equate="?Tab:Schedule"]').click();
  await settle(page);
  await pressButton(form, /^\?CreateSchedule$/);
  await settle(page);
  await answerMessages(page, artefacts, 'demo loan schedule');
  await shoot(artefacts, form, 'demo loan schedule');
  await pressButton(form, /^\?OK$/);
  await settle(page);
  await answerMessages(page, artefacts, 'demo loan saved');
  await waitUntilOnTop(page, listId);

  await pressButton(list, /^\?CreateAPInvoices$/);
  const billing = await waitForNewTopWindow(page, listId, /Loan Payment Invoices/);
  await settle(page);
  const batch = await (await entryLike(billing, /^\?MOD:BATCH$/)).inputValue();
  const batchName = (await billing.locator('.ctl[data-equate="?BatchDescription"]').textContent()).trim();
  check(batch.trim() === '1' && batchName === 'Loan Payments',
    `the billing proposes the demo's open payables batch (batch "${batch}", "${batchName}")`);
  await shoot(artefacts, billing, 'demo loan billing');
  const billingId = await billing.getAttribute('data-window');
  await pressButton(billing, /^\?Proceed$/);
  const day = await waitForNewTopWindow(page, billingId, /Select Loans/);
  await pressButton(day, /^\?Proceed$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  const said = await messageText(page);
  log(`message: ${said}`);
  check(/A batch of Accounts Payable Invoices has been created/.test(said),
    'the loan payment is billed into the payables invoice batch');
  const icon = await dialogBox(page).locator('img.icon').evaluateAll((imgs) => Promise.all(imgs.map((i) =>
    i.decode().catch(() => {}).then(() => ({ src: i.getAttribute('src'), drawn: i.naturalWidth > 0 })))));
  check(icon.length === 1 && icon[0].src === '/icons/tick.svg' && icon[0].drawn,
    `the message of a batch billed in full shows the tick icon (${JSON.stringify(icon)})`);
  await shoot(artefacts, dialogBox(page), 'demo loan billed');
  await dialogBox(page).locator('.buttons button').first().click();
  await settle(page);
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
  await settle(page);
}
