// The projection windows in the browser, as a user goes through them at 1366x768: the list, a new
// projection's form with each of its seven tabs brought to the front, and Cancel. Each view is
// checked where it shows (window_checks.mjs) and kept as a screenshot.
import { HOST_ANSWER_MS, check, checkWindowSound, pressButton, settle, shoot, topWindow, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop } from './page_acts.mjs';

async function checked(page, artefacts, name) {
  const win = topWindow(page);
  await checkWindowSound(page, win, `${name} fits the screen, nothing overlaps or sticks out`);
  await shoot(artefacts, win, name);
  return win;
}

const tabs = ['?Tab:General', '?Tab:Sales', '?Tab:Expenses', '?Tab:CashCredit', '?Tab:Discretion', '?Tab:Analysis', '?Tab:Notes'];

export async function projectionWindows(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLPROJECTIONS"]');
  const list = await waitForTopWindow(page, /General Ledger Projections/);
  const listId = await list.getAttribute('data-window');
  await checked(page, artefacts, 'projections');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /Record will be Added/);
  for (const tab of tabs) {
    const button = form.locator(`.sheet .tabs button[data-equate="${tab}"]`);
    await button.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
    check(true, `the tab ${tab} shows on the form`);
    await button.click();
    await page.waitForFunction((equate) => document.querySelector('#desktop .window.top .tabs button.current')?.dataset.equate === equate,
      tab, { timeout: HOST_ANSWER_MS });
    await settle(page);
    await checked(page, artefacts, `projection-${tab.slice(5).toLowerCase()}`);
  }
  check(true, 'the projection form shows each of its seven tabs');
  await pressButton(form, /^\?Cancel$/);
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
}
