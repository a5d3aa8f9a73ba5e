// The balance reports' windows in the browser at 1366x768: each limit-set list and the form it
// opens for a new set, and the report designer, are checked in the page (they fit the screen with
// their buttons in view, nothing overlaps or sticks out, no caption is cut) and closed again; the
// favourites button's status text shows in the list's status line; the chart's Order is one stop for
// Tab, its radios chosen with the arrow keys.
//
//     await balancesWindows(page, artefacts, offered);
import {
  HOST_ANSWER_MS, answerMessages, check, checkWindowSound, dialogBox, log, pressButton, settle, shoot, topWindow, waitForTopWindow,
} from './page_acts.mjs';

const LISTS = [
  // Titles anchored: a list's title never stands for its form ("... (New)"), nor the form's for the list.
  ['BROWSEGLTRIALBALANCELIMITS', /^Trial Balance Listing$/, /Trial Balance Listing\s+\(New\)$/],
  ['BROWSEGLSUBSIDIARYLIMITS', /^Subsidiary Schedule Printing$/, /Subsidiary Schedule\s+\(New\)$/],
  ['BROWSEGLCASHDISBURSEMENTLIMITS', /^Cash Disbursement Report$/, /Cash Disbursement Report\s+\(New\)$/],
  ['BROWSEGLACCOUNTLISTLIMITS', /^Chart of Accounts Listing$/, /Chart of Accounts List\s+\(New\)$/],
  ['BROWSECHECKREGISTERLIMITS', /^Check Register Listing$/, /Check Register Report\s+\(New\)$/],
];

async function sound(page, artefacts, win, name) {
  await shoot(artefacts, win, name);
  await checkWindowSound(page, win, `${name} fits the screen, nothing overlaps or sticks out`);
}

async function closeTop(page, artefacts, name) {
  const win = topWindow(page);
  const id = await win.getAttribute('data-window');
  await win.locator('.closebox').click();
  await answerMessages(page, artefacts, name);
  await page.waitForFunction((w) => !document.querySelector(`#desktop .window[data-window="${w}"]`), id, { timeout: HOST_ANSWER_MS });
  await settle(page);
}

// A right click on a list's Print offers its three ways, each with its icon; Cancel does nothing.
async function printMenuShowsItsIcons(page, artefacts, list, name) {
  await list.locator('button.ctl[data-equate="?Print"]').click({ button: 'right' });
  const items = dialogBox(page).locator('.popup-items button');
  await items.first().waitFor({ timeout: HOST_ANSWER_MS });
  await shoot(artefacts, dialogBox(page), `${name}-print-menu`);
  const icons = await items.evaluateAll((bs) => bs.map((b) => (b.querySelector('img.icon')?.getAttribute('src') || '')));
  check(JSON.stringify(icons) === JSON.stringify(['/icons/preview.svg', '/icons/print.svg', '/icons/cross.svg']),
    `${name}: the Print menu's items show their icons (${icons.join(', ')})`);
  await items.filter({ hasText: /^Cancel$/ }).click();
  await settle(page);
}

// The favourites button's status text shows in the window's status line while the pointer is over
// the button, and goes when the pointer leaves it.
async function favouriteStatusShows(list, name) {
  const statusLine = list.locator('.statusline');
  await list.locator('button.ctl[data-equate="?Favorite"]').hover();
  const over = (await statusLine.isVisible()) ? await statusLine.textContent() : '(no status line)';
  check(over === 'Add to Favorite Reports', `${name}: the status line over the favourites button says what it does (${over})`);
  await list.locator('.titlebar .title').hover();
  const away = await statusLine.textContent();
  check(away === '', `${name}: the status line is blank away from the button (${away})`);
}

// The readability bars' colour shows in its sample, under a hand, and a click on the sample opens
// the colour's window (no "Color..." button beside it); Cancel there leaves the form as it was.
async function theColourSampleIsClicked(page, form, name) {
  const sample = form.locator('button.ctl[data-equate="?BarColor"]');
  const look = await sample.evaluate((el) => ({ cursor: getComputedStyle(el).cursor, fill: getComputedStyle(el).backgroundColor }));
  check(look.cursor === 'pointer', `${name}: a hand shows over the colour sample (${look.cursor})`);
  check(look.fill === 'rgb(215, 255, 215)', `${name}: the colour sample shows the bars' colour (${look.fill})`);
  check((await form.locator('button.ctl:visible', { hasText: /^Color/ }).count()) === 0, `${name}: no Color... button`);
  const formId = await form.getAttribute('data-window');
  await sample.click();
  const colour = await waitForTopWindow(page, /^Readability Bar Color$/);
  await pressButton(colour, /^\?Cancel$/);
  await page.waitForFunction((w) => document.querySelector('#desktop .window.top')?.dataset.window === w, formId,
    { timeout: HOST_ANSWER_MS });
  await settle(page);
}

// The chart's Order is one stop for Tab, and the arrow keys choose among its radios: from "By
// Account Number", Down chooses "By Financial Statement" and the statement list shows, Down again
// goes round to "By Account Number" and it hides, Up comes back; Tab leaves the Order as it is and
// Shift+Tab lands on the order chosen without changing it; Left chooses "By Account Number" again.
async function orderChosenOnFocus(page, form) {
  const formId = await form.getAttribute('data-window');
  await form.locator('.ctl[data-equate="?GLL:COMPAREPERIOD:1"] input').click();
  await settle(page);
  // After the key: the focus on `focused` (an Order radio, or anything else but one), the order
  // `radio` chosen, the statement list shown or not.
  const orderAfter = async (key, focused, radio, listShown, what) => {
    await page.keyboard.press(key);
    await page.waitForFunction(([w, onto, equate, shown]) => {
      const win = document.querySelector(`#desktop .window[data-window="${w}"]`);
      const input = win?.querySelector(`.ctl[data-equate="${equate}"] input`);
      const list = win?.querySelector('.ctl[data-equate="?GLL:REFFROM"]');
      const at = document.activeElement?.closest('[data-equate]')?.dataset.equate || '';
      const focusOk = onto ? at === onto : at !== '' && !at.startsWith('?GLL:COMPAREPERIOD');
      return input?.checked && focusOk && !!list && (list.getClientRects().length > 0) === shown;
    }, [formId, focused, radio, listShown], { timeout: HOST_ANSWER_MS });
    await settle(page);
    check(true, what);
  };
  const byStatement = '?GLL:COMPAREPERIOD:2', byAccount = '?GLL:COMPAREPERIOD:1';
  await orderAfter('ArrowDown', byStatement, byStatement, true,
    'Down from "By Account Number" orders by statement, and the statement list shows');
  await orderAfter('ArrowDown', byAccount, byAccount, false,
    'Down from "By Financial Statement" goes round to "By Account Number", and the statement list hides');
  await orderAfter('ArrowUp', byStatement, byStatement, true, 'Up goes round to "By Financial Statement"');
  await orderAfter('Tab', null, byStatement, true, 'Tab leaves the Order, still by statement');
  await orderAfter('Shift+Tab', byStatement, byStatement, true,
    'Shift+Tab lands on "By Financial Statement", the order chosen, and changes nothing');
  await orderAfter('ArrowLeft', byAccount, byAccount, false, 'Left chooses "By Account Number", and the list hides');
}

export async function balancesWindows(page, artefacts, offered) {
  let printMenuSeen = false;
  let colourSampleSeen = false;
  let statusSeen = false;
  for (const [procedure, listTitle, formTitle] of LISTS) {
    if (!offered.includes(procedure)) {
      log(`skipped: ${procedure} is not on the menu`);
      continue;
    }
    await page.click(`#menu button[data-procedure="${procedure}"]`);
    const list = await waitForTopWindow(page, listTitle);
    await sound(page, artefacts, list, procedure);
    if (!printMenuSeen) {
      await printMenuShowsItsIcons(page, artefacts, list, procedure);
      printMenuSeen = true;
    }
    if (!statusSeen && (await list.locator('button.ctl[data-equate="?Favorite"]').count())) {
      await favouriteStatusShows(list, procedure);
      statusSeen = true;
    }
    await pressButton(list, /^\?Insert$/);
    const form = await waitForTopWindow(page, formTitle);
    await sound(page, artefacts, form, `${procedure}-form`);
    if (!colourSampleSeen) {
      await theColourSampleIsClicked(page, form, procedure);
      colourSampleSeen = true;
    }
    if (procedure === 'BROWSEGLACCOUNTLISTLIMITS') await orderChosenOnFocus(page, form);
    await pressButton(form, /^\?Cancel$/);
    await answerMessages(page, artefacts, `${procedure}-form`);
    await waitForTopWindow(page, listTitle);
    await closeTop(page, artefacts, procedure);
  }
  if (!statusSeen) log('skipped: no list with a favourites button is on the menu');
  if (offered.includes('PRINTGLTRANSSC/DESIGN')) {
    await page.click('#menu button[data-procedure="PRINTGLTRANSSC/DESIGN"]');
    const designer = await waitForTopWindow(page, /Report Designer/);
    await sound(page, artefacts, designer, 'report-designer');
    await pressButton(designer, /^\?Close$/);
    await page.waitForFunction(() => !/Report Designer/.test(document.querySelector('#desktop .window.top')?.dataset.title || ''),
      null, { timeout: HOST_ANSWER_MS });
    log('the report designer opens and closes');
  } else {
    log('skipped: the report designer is not on the menu');
  }
}
