// A loan's attachments that are no pictures show their type's picture in the preview: files of each
// kind dropped on a new employee loan's Attachments tab (a text, Word, Excel, PowerPoint, web page, PDF and
// another kind of file), and each highlighted in turn shows the picture of its type, drawn at the
// preview's size, never an empty box.
//
//     await attachmentPictures(page, artefacts);
import {
  HOST_ANSWER_MS, answerMessages, check, comesTo, dialogBox, messageText, pressButton, settle, shoot, waitForTopWindow,
} from './page_acts.mjs';

// Each file, the type the loan files it as, and the picture that stands for that type.
const FILES = [
  { name: 'lender terms.txt', type: 'TXT', picture: 'textfile' },
  { name: 'loan agreement.docx', type: 'DOC', picture: 'worddoc' },
  { name: 'payment schedule.xlsx', type: 'XL', picture: 'xldoc' },
  { name: 'board slides.pptx', type: 'PPT', picture: 'ppdoc' },
  { name: 'lender page.html', type: 'WebPage', picture: 'web' },
  { name: 'signed note.pdf', type: 'PDF', picture: 'pdf' },
  { name: 'archive.zip', type: 'Other', picture: 'otherfile' },
];

async function dropFiles(page, form) {
  const dropped = await page.evaluateHandle((names) => {
    const dt = new DataTransfer();
    for (const name of names) dt.items.add(new File([`${name}\n`], name, { type: 'application/octet-stream' }));
    return dt;
  }, FILES.map((f) => f.name));
  await form.dispatchEvent('dragover', { dataTransfer: dropped });
  await form.dispatchEvent('drop', { dataTransfer: dropped });
  await dialogBox(page).waitFor({ timeout: HOST_ANSWER_MS });
  check(/attach these files/.test(await messageText(page)), 'the loan asks whether to attach the files dropped');
  await dialogBox(page).locator('.buttons button', { hasText: /^Yes$/ }).first().click();
  await page.waitForFunction((n) => document.querySelectorAll(
    '#desktop .window.top .ctl.list[data-equate="?AttachmentList"] tbody tr').length === n, FILES.length, { timeout: HOST_ANSWER_MS });
  await settle(page);
}

// What the preview shows: the picture's address and its drawn size, once its picture has loaded.
function shownPicture(preview) {
  const img = preview.querySelector('img');
  if (!img || !img.complete || !img.naturalWidth || preview.hidden) return null;
  const r = img.getBoundingClientRect();
  return { src: img.getAttribute('src'), width: Math.round(r.width), height: Math.round(r.height) };
}

export async function attachmentPictures(page, artefacts) {
  await page.click('#menu button[data-procedure="UPDATEGLLOANPR"]');
  const form = await waitForTopWindow(page, /Adding a Loan/);
  await form.locator('.tabs button[data-equate="?Tab:Attachments"]').click();
  await settle(page);
  await dropFiles(page, form);

  const rows = form.locator('.ctl.list[data-equate="?AttachmentList"] tbody tr');
  const preview = form.locator('.ctl[data-equate="?AttachmentPicture"]');
  for (const file of FILES) {
    const row = rows.filter({ hasText: file.name }).first();
    check((await row.innerText()).includes(file.type), `${file.name} is attached as ${file.type}`);
    await row.click();
    const wanted = `/icons/${file.picture}.svg`;
    const loaded = await comesTo(page, (src) => {
      const el = document.querySelector('#desktop .window.top .ctl[data-equate="?AttachmentPicture"]');
      const img = el && !el.hidden ? el.querySelector('img') : null;
      return img && img.getAttribute('src') === src && img.complete && img.naturalWidth > 0;
    }, wanted);
    const shown = await preview.evaluate(shownPicture);
    check(loaded && shown && shown.src === wanted && shown.width >= 32 && shown.height >= 32,
      `${file.name} shows the picture of its type (${shown ? `${shown.src}, ${shown.width}x${shown.height}` : 'an empty box'})`);
    await shoot(artefacts, form, `attachment picture ${file.type}`);
  }

  await pressButton(form, /^\?Cancel$/);
  await settle(page);
  await answerMessages(page, artefacts, 'loan with attachment pictures cancelled');
  await page.waitForFunction(() => !document.querySelector('#desktop .window'), null, { timeout: HOST_ANSWER_MS });
}
