// Places the controls a window was built with without a place (no size): each gets a place in
// dialog units, sized to what it shows, so that nothing overlaps and no caption is cut.
//
// Within a window, group, option or tab the controls go down in rows, in the order they were made:
//   - a prompt and the field after it share a row, and so do a radio and the field after it (the
//     interval a radio chooses); the fields of one container line up after its widest prompt;
//   - a control built beside another (a marker beside a field) stands after that one on its row;
//   - buttons that follow each other share a row, and so do groups (as long as the row stays within
//     a comfortable width);
//   - a group or option holds its own controls below its caption; a sheet (its tab strip at the top)
//     holds the controls of every tab from the top of its page, and is as large as its largest tab;
//   - the window's own buttons stand in a row of their own at the bottom (footer): buttons showing
//     only an icon at the left, the others at the right.
// Controls that have a place keep it, and containers grow around them. A control built with only a
// height (no place, no width) is laid out like those without a place and keeps that height.
// Controls hidden by their procedure take no room; the window is laid out again when one shows or
// hides.
'use strict';

export const DLU_X = 1.75;    // pixels per dialog unit across (a quarter of the average character width)
export const DLU_Y = 1.875;   // pixels per dialog unit down (an eighth of the character height)
export const FONT = '12px "Liberation Sans", Arial, sans-serif';

const GAP = 4;              // between controls
const PAD = 6;              // inside a container
const CAPTION_TOP = 11;     // a group's caption stands in its top border
const TAB_STRIP = 12;       // the tabs stand at the top of the sheet, above its page
const MAX_ROW_WIDTH = 420;  // groups side by side up to this width
const LINE = 8;             // each further line of a caption
const HEIGHT = { entry: 12, spin: 12, combo: 12, dropcombo: 12, droplist: 12, prompt: 12, string: 12,
  check: 11, radio: 11, button: 14, toolbutton: 14, progress: 10, image: 12, line: 1, text: 40, richtext: 40 };
const FIELDS = new Set(['entry', 'spin', 'combo', 'dropcombo', 'droplist', 'string', 'text', 'richtext', 'progress']);
const CONTAINERS = new Set(['group', 'option', 'box', 'panel']);

let canvas = null;
let canvasFont = '';   // set only when it changes: a list measures each of its values
// The width of a text in pixels, as the browser draws it in the font given (a CSS font).
export function textPixels(text, font = FONT) {
  canvas ||= document.createElement('canvas').getContext('2d');
  if (canvasFont !== font) canvas.font = canvasFont = font;
  return canvas.measureText(text).width;
}

// The width of a text in dialog units, as the browser draws it in the windows' font.
export function textWidth(text) {
  return Math.ceil(textPixels(text) / DLU_X);
}

export const caption = (text) => (text || '').replace(/&(.)/g, '$1');
const sizedOnly = (c) => !!(c.at && !c.at.x && !c.at.y && !c.at.w && c.at.h > 0);
export const isPlaced = (c) => !!(c.at && (c.at.w || c.at.h)) && !sizedOnly(c);
const iconOnly = (c) => !!c.icon && !caption(c.text).trim();

// A prompt or radio followed by the field it names: the two share a row.
const leadsField = (c, next) => (c.kind === 'prompt' || c.kind === 'radio') && !!next && !isPlaced(next) &&
  FIELDS.has(next.kind);

// The size of a control that is not a container: its natural size, or the height it was built with.
function naturalSize(c) {
  const [w, h] = ownSize(c);
  return [w, sizedOnly(c) ? c.at.h : h];
}

function ownSize(c) {
  const text = caption(c.text).trim();
  switch (c.kind) {
    case 'prompt': return [textWidth(text) + 3, HEIGHT.prompt];
    case 'string': return [Math.max(textWidth(text) + 3, 40), HEIGHT.string];
    case 'button': case 'toolbutton': {
      if (iconOnly(c)) return [16, HEIGHT.button];
      // A caption given on more than one line shows on as many, each line as wide as it is.
      const lines = text.split('\n');
      const widest = Math.max(...lines.map((l) => textWidth(l)));
      return [Math.max(widest + 14 + (c.icon ? 12 : 0), 50), HEIGHT.button + (lines.length - 1) * LINE];
    }
    case 'check': case 'radio': return [textWidth(text) + 14, HEIGHT[c.kind]];
    case 'entry': case 'spin': case 'combo': case 'dropcombo': {
      const chars = c.maxChars || 20;
      return [Math.min(Math.max(chars * 4 + 8, 32), 180) + (c.kind === 'spin' ? 10 : 0), HEIGHT.entry];
    }
    case 'droplist': {
      const widest = Math.max(0, ...(c.items || []).map((t) => textWidth(t)));
      return [Math.max(widest + 24, 50), HEIGHT.droplist];
    }
    case 'list': {
      const columns = (c.columns || []).reduce((sum, col) => sum + Math.max(col.width || 40, textWidth(col.header) + 6), 0);
      return [Math.max(columns + 12, 160), 110];
    }
    case 'text': case 'richtext': return [200, HEIGHT.text];
    case 'image': return [12, HEIGHT.image];
    case 'progress': return [200, HEIGHT.progress];
    case 'line': return [200, HEIGHT.line];
    default: return [120, 12];
  }
}

// The lowest and rightmost edge of the placed controls among `list`.
function extentOf(list) {
  let right = 0, bottom = 0;
  for (const c of list) {
    if (!c.at) continue;
    right = Math.max(right, c.at.x + c.at.w);
    bottom = Math.max(bottom, c.at.y + c.at.h);
  }
  return { right, bottom };
}

class Flow {
  constructor(w) {
    this.children = new Map();
    for (const c of w.controls) {
      const key = c.parent || 0;
      if (!this.children.has(key)) this.children.set(key, []);
      this.children.get(key).push(c);
    }
  }

  kids(id) { return this.children.get(id) || []; }

  // Every control inside `id`, at any depth.
  descendants(id) {
    const out = [];
    for (const c of this.kids(id)) out.push(c, ...this.descendants(c.id));
    return out;
  }

  // Lays out the children of container `id` from (x, y); answers the extent of what it placed.
  flow(id, x, y, skip = () => false) {
    const shown = this.kids(id).filter((c) => c.kind !== 'tab' && c.kind !== 'item' && !c.hidden && !skip(c));
    const besides = this.besides(shown);
    const standBeside = new Set([...besides.values()].flat());
    const kids = shown.filter((c) => !standBeside.has(c));
    const promptColumn = this.promptColumn(kids);
    let top = y, right = x;
    let row = null;   // {kind: 'buttons'|'groups', x, y, h}
    const endRow = () => {
      if (row) top = row.y + row.h + GAP;
      row = null;
    };
    // A control goes where it was put, and what stands beside it after it on its row.
    const put = (c, size) => {
      c.at = { x: size.x, y: size.y, w: size.w, h: size.h };
      let after = size.x + size.w;
      for (const b of besides.get(c.id) || []) {
        const [bw, bh] = naturalSize(b);
        b.at = { x: after + GAP, y: size.y + (size.h - bh) / 2, w: bw, h: bh };
        after += GAP + bw;
      }
      right = Math.max(right, after);
    };
    for (let i = 0; i < kids.length; ++i) {
      const c = kids[i];
      if (isPlaced(c)) {
        this.growAround(c);
        const e = extentOf([c, ...this.descendants(c.id)]);
        right = Math.max(right, e.right);
        continue;
      }
      if (c.kind === 'sheet') {
        endRow();
        this.sheet(c, x, top);
        right = Math.max(right, c.at.x + c.at.w);
        top = c.at.y + c.at.h + GAP;
        continue;
      }
      if (CONTAINERS.has(c.kind)) {
        this.container(c, 0, 0);   // measure first, then place
        const { w, h } = c.at;
        if (row && row.kind === 'groups' && row.x + w <= x + MAX_ROW_WIDTH) {
          this.moveTo(c, row.x, row.y);
          row.x += w + GAP;
          row.h = Math.max(row.h, h);
        } else {
          endRow();
          this.moveTo(c, x, top);
          row = { kind: 'groups', x: x + w + GAP, y: top, h };
        }
        right = Math.max(right, c.at.x + c.at.w);
        continue;
      }
      const [w, h] = naturalSize(c);
      if (c.kind === 'button' || c.kind === 'toolbutton') {
        if (!(row && row.kind === 'buttons')) {
          endRow();
          row = { kind: 'buttons', x, y: top, h: HEIGHT.button };
        }
        put(c, { x: row.x, y: row.y, w, h });
        row.x += w + GAP;
        row.h = Math.max(row.h, h);
        continue;
      }
      endRow();
      const next = kids[i + 1];
      if (leadsField(c, next)) {
        const [fw, fh] = naturalSize(next);
        const rowHeight = Math.max(h, fh);
        put(c, { x, y: top + (rowHeight - h) / 2, w: promptColumn - GAP, h });
        put(next, { x: x + promptColumn, y: top, w: fw, h: fh });
        top += rowHeight + GAP;
        ++i;
        continue;
      }
      put(c, { x, y: top, w, h });
      top += h + GAP;
    }
    endRow();
    const placed = extentOf(this.descendants(id).filter((c) => isPlaced(c) || c.at));
    return { right: Math.max(right, x), bottom: Math.max(top - GAP, y, placed.bottom) };
  }

  // The controls built to stand beside another one shown without a place in the same container (a
  // field, not a container or a button of a row of buttons), by that one's id; one whose other is
  // hidden or placed goes down as the rest.
  besides(shown) {
    const anchors = new Set(shown.filter((c) => !isPlaced(c) && !CONTAINERS.has(c.kind) &&
      !['sheet', 'button', 'toolbutton'].includes(c.kind)).map((c) => c.id));
    const out = new Map();
    for (const c of shown) {
      if (!c.beside || isPlaced(c) || !anchors.has(c.beside)) continue;
      if (!out.has(c.beside)) out.set(c.beside, []);
      out.get(c.beside).push(c);
    }
    return out;
  }

  // Where the fields after prompts start: after the widest such prompt of the container.
  promptColumn(kids) {
    let widest = 0;
    kids.forEach((c, i) => {
      const next = kids[i + 1];
      if (!isPlaced(c) && leadsField(c, next)) widest = Math.max(widest, naturalSize(c)[0]);
    });
    return widest + GAP;
  }

  // A group, option, box or panel around its own controls, with its top left corner at (x, y).
  container(c, x, y) {
    const hasCaption = !!caption(c.text).trim();
    const inner = this.flow(c.id, x + PAD, y + (hasCaption ? CAPTION_TOP : PAD));
    const w = Math.max(inner.right - x + PAD, hasCaption ? textWidth(caption(c.text)) + 16 : 0, 40);
    const h = Math.max(inner.bottom - y + PAD, 16);
    c.at = { x, y, w, h };
  }

  // A sheet: its tab strip, and below it the page with every tab's controls from its top.
  sheet(c, x, y) {
    const top = y + TAB_STRIP;
    const tabs = this.kids(c.id).filter((t) => t.kind === 'tab' && !t.hidden);
    let right = x + tabs.reduce((sum, t) => sum + textWidth(caption(t.text)) + 14, 0) + 4;
    let bottom = top + 20;
    for (const t of tabs) {
      const e = this.flow(t.id, x + PAD, top + PAD);
      right = Math.max(right, e.right + PAD);
      bottom = Math.max(bottom, e.bottom + PAD);
    }
    const e = this.flow(c.id, x + PAD, top + PAD);   // controls on the sheet itself, whichever tab shows
    c.at = { x, y, w: Math.max(right, e.right + PAD) - x, h: Math.max(bottom, e.bottom + PAD) - y };
  }

  // Moves a container laid out at (0, 0) and everything it holds that was laid out with it.
  moveTo(c, x, y) {
    const dx = x - c.at.x, dy = y - c.at.y;
    for (const d of [c, ...this.descendants(c.id)]) {
      if (!d.laidOut) continue;
      d.at = { ...d.at, x: d.at.x + dx, y: d.at.y + dy };
    }
  }

  // A placed container keeps its place; what it holds without a place is laid out inside it, and
  // it grows to hold all of it.
  growAround(c) {
    if (!CONTAINERS.has(c.kind) && c.kind !== 'sheet') return;
    if (c.kind === 'sheet') {
      const top = c.at.y + TAB_STRIP + PAD;
      for (const t of this.kids(c.id).filter((k) => k.kind === 'tab')) this.flow(t.id, c.at.x + PAD, top);
      this.flow(c.id, c.at.x + PAD, top);
    } else {
      this.flow(c.id, c.at.x + PAD, c.at.y + (caption(c.text).trim() ? CAPTION_TOP : PAD));
    }
    const e = extentOf(this.descendants(c.id).filter((k) => k.kind !== 'tab'));
    c.at = { ...c.at, w: Math.max(c.at.w, e.right - c.at.x + PAD), h: Math.max(c.at.h, e.bottom - c.at.y + PAD) };
  }
}

// Lays out a window's unplaced controls (setting their `at`) and answers
// {width, height, footerTop, footerIds}: the window's client size in dialog units, where its row of
// buttons starts (null when the window has none of its own) and which controls stand in it.
export function layoutWindow(w) {
  const unplaced = w.controls.filter((c) => !isPlaced(c) && c.kind !== 'tab' && c.kind !== 'item');
  for (const c of unplaced) c.laidOut = true;
  if (unplaced.length === 0) {
    const e = extentOf(w.controls.filter((c) => c.kind !== 'item'));
    return { width: Math.max(w.at.w, e.right + 4), height: Math.max(w.at.h, e.bottom + 4), footerTop: null,
      footerIds: new Set() };
  }
  const flow = new Flow(w);
  const isFooterButton = (c) => !c.parent && !isPlaced(c) && !c.hidden && (c.kind === 'button' || c.kind === 'toolbutton');
  const body = flow.flow(0, 6, 6, isFooterButton);
  const footer = flow.kids(0).filter(isFooterButton);
  const footerTop = body.bottom + 6;
  let width = Math.max(body.right + 8, w.at.w || 0);
  const footerHeight = Math.max(HEIGHT.button, ...footer.map((b) => naturalSize(b)[1]));
  if (footer.length) {
    const sizes = footer.map((b) => naturalSize(b)[0]);
    const iconWidth = footer.reduce((s, b, i) => s + (iconOnly(b) ? sizes[i] + GAP : 0), 0);
    const textWidthSum = footer.reduce((s, b, i) => s + (iconOnly(b) ? 0 : sizes[i] + GAP), 0);
    width = Math.max(width, 8 + iconWidth + 16 + textWidthSum + 4);
    let left = 8, rightEdge = width - 8 - textWidthSum + GAP;
    footer.forEach((b, i) => {
      if (iconOnly(b)) {
        b.at = { x: left, y: footerTop + 4, w: sizes[i], h: footerHeight };
        left += sizes[i] + GAP;
      } else {
        b.at = { x: rightEdge, y: footerTop + 4, w: sizes[i], h: footerHeight };
        rightEdge += sizes[i] + GAP;
      }
    });
  }
  const height = footer.length ? footerTop + 4 + footerHeight + 6 : body.bottom + 6;
  return { width, height, footerTop: footer.length ? footerTop : null, footerIds: new Set(footer.map((b) => b.id)) };
}
