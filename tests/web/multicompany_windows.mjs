// The multi-company print formats in the browser, as a user goes through them at 1366x768: the list,
// a new format in its form, Gather Information with its progress window, and Print, which the demo
// company (no multi-company format of its own) answers with a message. Each window is checked where
// it shows (window_checks.mjs) and kept as a screenshot.
import {
  answerMessages, check, dialogBox, pressButton, settle, shoot, typeInto, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';
import { checked } from './statements_windows.mjs';

export async function multiCompanyWindows(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEMCGLFINANCIALLIMITS"]');
  const list = await waitForTopWindow(page, /Multi-Company Financial Statement Printing/);
  const listId = await list.getAttribute('data-window');
  await checked(page, artefacts, 'multi-company-print-formats');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Financial Statement/);
  await checked(page, artefacts, 'multi-company-print-format');
  await typeInto(form, /^\?GLL:ReportTitle$/, 'Browser Group');
  await pressButton(form, /^\?OK$/);
  await settle(page);
  await answerMessages(page, artefacts, 'multi-company-format-ok');
  await waitUntilOnTop(page, listId);
  await list.locator('.ctl.list[data-equate="?Browse:1"] tbody tr', { hasText: 'Browser Group' }).first().click();
  await settle(page);
  await pressButton(list, /^\?Prepare$/);
  await settle(page);
  await waitUntilOnTop(page, listId);
  check(!(await dialogBox(page).isVisible()), 'Gather Information shows its progress and says nothing more');
  const printEnabled = await list.locator('button.ctl[data-equate="?Print"]').isEnabled();
  check(printEnabled, 'Gather Information enables Print');
  await pressButton(list, /^\?Print$/);
  await settle(page);
  const preview = page.locator('#modal .dialog[data-kind="preview"]');
  if (await preview.isVisible()) {
    await shoot(artefacts, preview, 'multi-company-preview');
    await preview.locator('.buttons button', { hasText: /^Close$/ }).click();
    await settle(page);
  }
  await answerMessages(page, artefacts, 'multi-company-print');
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
}
