// Checks of the page for people who use it by keyboard or through a screen reader: axe-core's
// rules run on the page as it is, the stops Tab goes through with the focus ring each shows,
// and what the accessibility tree names.
import { createRequire } from 'node:module';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
// WCAG 2.2 AA, every level of it, and axe's own best practices.
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

// axe-core's violations on the page as it is now, one "rule: element, ..." text each.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axeScript });
  const found = await page.evaluate((tags) => window.axe.run(document, {
    runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }), axeTags);
  return found.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The contrast ratio of two colours given as [r, g, b] (0-255).
export function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// What the focused element is and shows: its id (or text), the screen it stands on (the
// start or end screen's id, else null), whether it is seen (visible and the topmost thing at
// its middle), its focus ring (style, width in CSS px, colour) and the
// colour behind it (its ancestors' backgrounds laid over each other on black).
export const focused = (page) => page.evaluate(() => {
  const el = document.activeElement;
  if (!el || el === document.body) return null;
  const rgba = (text) => (text.match(/[\d.]+/g) || []).map(Number);
  const style = getComputedStyle(el);
  const r = el.getBoundingClientRect();
  const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  let behind = [0, 0, 0];
  const chain = [];
  for (let p = el.parentElement; p; p = p.parentElement) chain.unshift(p);
  for (const p of chain) {
    const [cr, cg, cb, ca = 1] = rgba(getComputedStyle(p).backgroundColor);
    if (ca > 0) behind = [cr * ca + behind[0] * (1 - ca), cg * ca + behind[1] * (1 - ca), cb * ca + behind[2] * (1 - ca)];
  }
  return {
    name: el.id || el.textContent.trim(),
    on: el.closest('.overlay')?.id || null,
    seen: el.checkVisibility() && r.width > 0 && !!top && (top === el || el.contains(top)),
    ring: { style: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: rgba(style.outlineColor).slice(0, 3) },
    behind,
  };
});

// The first `count` stops of Tab from the top of the page, each as focused() gives it; Tab
// past the last one leaves the page (not a stop) and comes round to the first again.
export async function tabStops(page, count) {
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const stops = [];
  for (let i = 0; i < count; i++) {
    await page.keyboard.press('Tab');
    const stop = await focused(page);
    if (stop) stops.push(stop);
  }
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  return stops;
}

// Whether a focus ring can be seen: a line of its own at least 2 CSS px wide with a contrast
// of at least 3:1 to what is behind the control.
export const ringSeen = (stop) => !['none', 'auto'].includes(stop.ring.style) && stop.ring.width >= 2 &&
  contrast(stop.ring.colour, stop.behind) >= 3;

// The buttons the accessibility tree holds with the name `name` (what a screen reader finds).
export async function buttonsNamed(page, name) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored && n.role?.value === 'button' && n.name?.value === name).length;
}
