// A bank statement file whose lines add up past what a statement figure holds, given to the
// reconciliation wizard in the browser: the wizard says which line and the limit, and stays on its
// statement step with nothing imported (it used to vanish with the accounts list, saying nothing).
import fs from 'node:fs';
import path from 'node:path';
import {
  HOST_ANSWER_MS, check, checkWindowSound, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, typeInto,
  waitForTopWindow, waitUntilOnTop, windowWithId,
} from './page_acts.mjs';

function statementPastTheLimit(lines) {
  let transactions = '';
  for (let i = 0; i < lines; ++i) {
    transactions += `<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20240115\r\n<TRNAMT>-9999999999999.99\r\n<FITID>H${i}\r\n`
      + '<NAME>Huge\r\n</STMTTRN>\r\n';
  }
  return 'OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n'
    + '<BANKACCTFROM>\r\n<ACCTID>000123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n'
    + `<DTSTART>20240101\r\n<DTEND>20240131\r\n${transactions}</BANKTRANLIST>\r\n<LEDGERBAL>\r\n`
    + '<BALAMT>-9999999999999.99\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n'
    + '</OFX>\r\n';
}

export async function statementFileRefusals(page, artefacts, folder) {
  const file = path.join(folder, 'statement-past-the-limit.ofx');
  fs.writeFileSync(file, statementPastTheLimit(2000));
  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr').first().click();
  await settle(page);
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  const wizard = topWindow(page);
  const automatic = wizard.locator('.ctl[data-equate="?GLM:AUTORECONCILE"]');
  if (!(await automatic.locator('input').isChecked())) await automatic.locator('input').click();
  await settle(page);
  await pressButton(wizard, /^\?Next$/);
  await wizard.locator('.ctl[data-equate="?GLM:BankFilename"]').waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await typeInto(wizard, /^\?GLM:BankFilename$/, file);
  await dialogBox(page).waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  const said = await messageText(page);
  log(`message: ${said}`);
  await shoot(artefacts, dialogBox(page), 'reconciliation statement past the limit');
  check(/line \d+: the transactions up to this line add up to 19,999,999,999,999\.98, past 9,999,999,999,999\.99/
    .test(said), 'a statement adding up past the largest figure is refused, naming the line and the limit');
  await dialogBox(page).locator('.buttons button').first().click();
  await settle(page);
  check(await wizard.locator('.ctl[data-equate="?StatementLines"]').isVisible(),
    'the wizard stays on its statement step after the refusal');
  await checkWindowSound(page, wizard, 'the statement step fits the screen');
  await shoot(artefacts, wizard, 'reconciliation statement step');
  check((await wizard.locator('.ctl[data-equate="?StatementLines"] tbody tr').count()) === 0,
    'nothing of the refused file is imported');
  await pressButton(wizard, /^\?Cancel$/);
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  // The wizard bears the list's title: the list is told by its window, once the wizard has gone.
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}
