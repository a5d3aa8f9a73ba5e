// The user's clipboard is the browser's. The host asks for its text (a paste from a field's menu) or
// hands it text to keep (a copy, a cut, a list sent to the clipboard), and learns whether the
// browser let it: a page the browser does not trust (one served over plain HTTP from another
// computer) has no clipboard, and a user may refuse the page theirs.
'use strict';

import { counted, send } from './net.js';

const answering = new Set();   // the questions answered, which the state shows until the host has the answer

async function clipboardAnswer(d) {
  try {
    if (d.read) return { text: await navigator.clipboard.readText() };
    await navigator.clipboard.writeText(d.write);
    return { taken: true };
  } catch {
    return d.read ? {} : { taken: false };
  }
}

// Answers each clipboard question among the dialogs once, unseen.
export function answerClipboard(dialogs) {
  const asked = dialogs.filter((d) => d.kind === 'clipboard');
  for (const id of answering) if (!asked.some((d) => d.id === id)) answering.delete(id);
  for (const d of asked) {
    if (answering.has(d.id)) continue;
    answering.add(d.id);
    counted(clipboardAnswer(d).then((a) => send('/api/answer', { ...a, dialog: d.id })));
  }
}
