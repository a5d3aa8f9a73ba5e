// A field's letter-case menu in the browser, opened as a user opens it (Ctrl with a click on the
// field): its three items read as the windows show them, the current choice behind a bullet and the
// others behind three blanks that line them up under it; the popup's Cancel leaves the field as it was.
//
//     await letterCaseMenuLinesUp(page, artefacts, form, '?GLL:ReportTitle');
import { HOST_ANSWER_MS, check, dialogBox, settle, shoot } from './page_acts.mjs';
import { dialogOfKind } from './report_files.mjs';

export async function letterCaseMenuLinesUp(page, artefacts, form, equate) {
  const field = form.locator(`input.ctl[data-equate="${equate}"]`);
  const before = await field.inputValue();
  await field.click({ modifiers: ['Control'] });
  const menu = await dialogOfKind(page, 'popup');
  await shoot(artefacts, menu, 'letter-case-menu');
  const items = menu.locator('.popup-items button');
  const shown = await items.evaluateAll((bs) => bs.map((b) => b.innerText));
  const words = ['small text', 'Capitalized Text', 'ALL CAPS'];
  const current = shown.filter((text) => text.startsWith('\u2022 '));
  check(shown.length === 3 && current.length === 1 &&
    shown.every((text, i) => text === `\u2022 ${words[i]}` || text === `   ${words[i]}`),
  `${equate}: the letter-case menu shows its items as the windows do (${JSON.stringify(shown)})`);
  await dialogBox(page).locator('.buttons button', { hasText: /^Cancel$/ }).click();
  await page.waitForSelector('#modal', { state: 'hidden', timeout: HOST_ANSWER_MS });
  await settle(page);
  check((await field.inputValue()) === before, `${equate}: closing the letter-case menu leaves the field as it was`);
}
