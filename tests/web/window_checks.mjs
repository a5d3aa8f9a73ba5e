// What a person must be able to rely on in every window, checked in the page on the window as it
// shows: it fits the viewport with its buttons in view, no two visible controls overlap, no control
// sticks out of the group or sheet it stands in, no caption is cut, every column of a list shows
// whole beside its scroll bar, no value of a column made to be read whole (figures, dates, codes,
// names) is cut, and every radio button says what it chooses.
//
//     const problems = await page.evaluate(windowProblems, windowId);   // [] when the window is sound

export function windowProblems(windowId) {
  const TOLERANCE = 1;   // pixels of rounding
  const problems = [];
  const win = document.querySelector(`#desktop .window[data-window="${windowId}"]`);
  if (!win) return [`window ${windowId} is not drawn`];
  const box = (el) => el.getBoundingClientRect();
  const name = (el) => `${el.dataset.equate || el.dataset.kind} (${el.dataset.kind})`;
  const shows = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const inside = (r, outer) => r.left >= outer.left - TOLERANCE && r.top >= outer.top - TOLERANCE &&
    r.right <= outer.right + TOLERANCE && r.bottom <= outer.bottom + TOLERANCE;
  const overlap = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > TOLERANCE &&
    Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > TOLERANCE;
  const fmt = (r) => `${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`;

  const viewport = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
  if (!inside(box(win), viewport)) problems.push(`the window (${fmt(box(win))}) does not fit the viewport`);

  const controls = [...win.querySelectorAll('.ctl')].filter(shows);
  const body = win.querySelector('.client .body');
  for (const b of controls.filter((el) => el.matches('.button, .toolbutton'))) {
    const inFooter = !!b.closest('.footer');
    const area = inFooter ? viewport : box(body);
    if (!inside(box(b), area) || !inside(box(b), viewport)) problems.push(`the button ${name(b)} is out of view`);
  }

  const decoration = (el) => el.matches('.group, .option, .box, .panel, .sheet, .region, .line, .image');
  const solid = controls.filter((el) => !decoration(el));
  for (let i = 0; i < solid.length; ++i)
    for (let j = i + 1; j < solid.length; ++j)
      if (overlap(box(solid[i]), box(solid[j])))
        problems.push(`${name(solid[i])} ${fmt(box(solid[i]))} overlaps ${name(solid[j])} ${fmt(box(solid[j]))}`);

  for (const el of controls) {
    const id = el.dataset.container;
    const container = id && win.querySelector(`.ctl[data-id="${id}"]`);
    if (container && shows(container) && !inside(box(el), box(container)))
      problems.push(`${name(el)} ${fmt(box(el))} sticks out of ${name(container)} ${fmt(box(container))}`);
  }

  const captions = [
    ...controls.filter((el) => el.matches('.prompt, .string, .button, .toolbutton, .check, .radio')),
    ...[...win.querySelectorAll('.ctl.group > span, .ctl.option > span, .ctl.sheet .tabs button, .ctl.list th')].filter(shows),
  ];
  for (const el of captions) {
    // A button that shows only its picture has no caption to cut.
    if (el.textContent.trim() && el.scrollWidth > el.clientWidth) problems.push(`the caption of ${name(el.closest('.ctl') || el)} is cut: "${el.textContent.trim()}"`);
  }
  for (const list of controls.filter((el) => el.matches('.list'))) {
    const r = box(list);
    const clientRight = r.left + list.clientLeft + list.clientWidth;
    // A list of more columns than it shows scrolls sideways; one whose last column only just passes
    // its edge (under the scroll bar) was meant to show it whole.
    const columns = [...list.querySelectorAll('th')];
    const last = columns[columns.length - 1];
    const wide = columns.length > 1 && box(columns[columns.length - 2]).right > clientRight + TOLERANCE;
    if (last && !wide && box(last).right > clientRight + TOLERANCE)
      problems.push(`the column "${last.textContent.trim()}" of ${name(list)} is cut off (${Math.round(box(last).right - clientRight)} px)`);
    for (const th of columns.filter((h) => h.dataset.whole)) {
      const cut = [...list.querySelectorAll('tbody tr')].map((tr) => tr.cells[th.cellIndex])
        .filter((td) => td && td.scrollWidth > td.clientWidth);
      if (cut.length) problems.push(`the column "${th.textContent.trim()}" of ${name(list)} cuts "${cut[0].textContent}"`);
    }
  }
  // A radio without a caption of its own says what it chooses only where its row does: a label or
  // field right beside it, as in a table of choices under column headings, or the field and unit
  // its row ends with just before it (a batch's "Days" and "Months" intervals).
  const labelledBeside = (radio) => {
    const r = box(radio);
    return controls.some((el) => {
      if (el === radio || decoration(el) || el.matches('.radio')) return false;
      const b = box(el);
      if (Math.min(b.bottom, r.bottom) - Math.max(b.top, r.top) <= TOLERANCE) return false;
      const after = el.dataset.container === radio.dataset.container && b.left >= r.right - TOLERANCE &&
        b.left - r.right <= 24;
      const before = b.right <= r.left + TOLERANCE && r.left - b.right <= 48;
      return after || before;
    });
  };
  for (const radio of controls.filter((el) => el.matches('.radio'))) {
    if (!radio.textContent.trim() && !labelledBeside(radio)) problems.push(`the radio button ${name(radio)} has no caption`);
  }
  for (const span of win.querySelectorAll('.ctl.group > span, .ctl.option > span')) {
    if (shows(span) && box(span).right > box(span.parentElement).right + TOLERANCE)
      problems.push(`the caption "${span.textContent}" runs past its group`);
  }
  return problems;
}
