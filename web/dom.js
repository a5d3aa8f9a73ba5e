// Making page elements in one call.
'use strict';

// A new element of `tag` with the class and the text given, holding `children`.
export function element(tag, className = '', text = '', ...children) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text) el.textContent = text;
  el.append(...children);
  return el;
}
