// The program's screen in the page: an xterm.js terminal of 80 by 25 cells,
// drawn as a console draws it. It takes no keys and is no stop of Tab (the
// program reads none, and a keyboard user goes on through the page), and
// where the page is narrower than its 80 columns it is drawn smaller, its
// cells unchanged, rather than cut or panned.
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

// The terminal's whole box scaled to the width it is given; its height
// follows, so that nothing under it overlaps. A scale changes no layout
// size, and xterm.js measures its cells by layout sizes.
function fitToWidth(box, element) {
  const fit = () => {
    const scale = Math.min(1, box.clientWidth / element.offsetWidth);
    element.style.transform = scale < 1 ? `scale(${scale})` : '';
    box.style.height = scale < 1 ? `${element.offsetHeight * scale}px` : '';
  };
  new ResizeObserver(fit).observe(box);
  fit();
}

// `box` holds `element`, in which the terminal is drawn. What comes back
// writes the program's bytes, clears the screen for the next run, and
// tells when everything written so far is drawn.
export function openScreen(box, element) {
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
  fitToWidth(box, element);
  return {
    write: (bytes) => terminal.write(bytes),
    reset: () => terminal.reset(),
    drawn: () => new Promise((resolve) => terminal.write('', resolve)),
  };
}
