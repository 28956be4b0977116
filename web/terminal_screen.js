// The program's screen in the page: an xterm.js terminal of 80 by 25 cells,
// drawn as a console draws it. It takes no keys and is no stop of Tab (the
// program reads none, and a keyboard user goes on through the page). Where
// the page is narrower than its 80 columns the terminal keeps its size, so
// that it stays readable, and its box scrolls sideways by itself, with a
// word that says so; the page never does.
import { Terminal } from './xterm.js';

// xterm.js keeps its computed styles (cell sizes, colours) in <style>
// elements of its own, which this page's Content-Security-Policy refuses.
// It is given stand-ins instead, whose text goes into style sheets built
// by script, which the policy leaves alone.
function styleSheetsForStyleElements(doc) {
  const create = doc.createElement.bind(doc);
  doc.createElement = (name, options) => {
    if (String(name).toLowerCase() !== 'style') return create(name, options);
    const sheet = new CSSStyleSheet();
    doc.adoptedStyleSheets = [...doc.adoptedStyleSheets, sheet];
    const standIn = create('template', options);
    let text = '';
    Object.defineProperty(standIn, 'textContent', {
      get: () => text,
      set: (value) => {
        text = String(value);
        sheet.replaceSync(text);
      },
    });
    const remove = standIn.remove.bind(standIn);
    standIn.remove = () => {
      doc.adoptedStyleSheets = doc.adoptedStyleSheets.filter((s) => s !== sheet);
      remove();
    };
    return standIn;
  };
}

// A box wider inside than it shows is said so, and is a named stop of Tab,
// so that a keyboard can scroll it too.
function markWider(box, note) {
  const mark = () => {
    const wider = box.scrollWidth > box.clientWidth;
    note.hidden = !wider;
    if (wider) {
      box.tabIndex = 0;
      box.setAttribute('role', 'region');
      box.setAttribute('aria-label', 'The screen, wider than the window');
    } else {
      for (const name of ['tabindex', 'role', 'aria-label']) box.removeAttribute(name);
    }
  };
  new ResizeObserver(mark).observe(box);
  mark();
}

// `box` holds `element`, in which the terminal is drawn; `note` says when
// the box must be scrolled to see it whole. What comes back
// writes the program's bytes, clears the screen for the next run, and
// tells when everything written so far is drawn.
export function openScreen(box, element, note) {
  styleSheetsForStyleElements(element.ownerDocument);
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    disableStdin: true,
    cursorBlink: false,
    cursorInactiveStyle: 'block',
    fontFamily: 'monospace',
    fontSize: 15,
  });
  terminal.open(element);
  terminal.attachCustomKeyEventHandler(() => false);
  terminal.textarea.tabIndex = -1;
  // xterm.js draws no cursor until the terminal has had the focus or has
  // switched screens. A switch to the alternate screen and back, on the
  // empty screen, has it drawn from the start, as a console shows it,
  // while the focus stays with the page.
  terminal.write('\x1b[?1049h\x1b[?1049l');
  markWider(box, note);
  return {
    write: (bytes) => terminal.write(bytes),
    reset: () => terminal.reset(),
    drawn: () => new Promise((resolve) => terminal.write('', resolve)),
  };
}
