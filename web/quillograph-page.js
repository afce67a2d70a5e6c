// The page around the program: the canvas it draws into, the keys it reads, its bell, and its
// files, which live in the browser's IndexedDB and are put back into the program's file system
// before it starts. The program (quillograph.js) decides what to show and when; this side only
// carries it out.
'use strict';

(function () {
  const DATABASE = 'quillograph';
  const STORE = 'files';          // key: the file's absolute path; value: its bytes
  const DATA_DIRECTORY = '/data';  // where the program looks for its title picture
  const TITLE_PICTURE = 'qgst.ovr';
  const BELL_HERTZ = 896;
  const BELL_SECONDS = 0.5;
  const BELL_VOLUME = 4000 / 32767;  // the window's square wave: audible, not harsh
  // Modifier bits as the program reads them.
  const SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8, NUM_LOCK = 16;

  const screen = document.getElementById('screen');
  const openInput = document.getElementById('open');
  const fileList = document.getElementById('files');
  const downloadButton = document.getElementById('download');
  const note = document.getElementById('note');

  // The screen as the program wrote it (320 x 200 or 640 x 200), its whole-number enlargement,
  // and the canvas on view, which smooths the enlargement down to the picture's size.
  const frame = document.createElement('canvas');
  const enlarged = document.createElement('canvas');

  let store = null;     // the open database; null when the browser gives the page none
  let running = false;  // the program has started and not ended
  let wake = null;      // ends the program's current wait early
  let audio = null;
  let bellEnds = 0;
  let keeping = Promise.resolve();  // writes to the store, one after another

  function say(text) { note.textContent = text; }

  // ---- The browser's storage ----

  function openStore() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('storage blocked by another tab'));
    });
  }

  // Runs `work` on the store in one transaction; settles when the transaction has completed
  // (for writes: reached the disk) or failed. A failed transaction changes nothing stored.
  function transact(mode, work) {
    return new Promise((resolve, reject) => {
      let result;
      try {
        const t = store.transaction(STORE, mode, { durability: 'strict' });
        t.oncomplete = () => resolve(result);
        t.onerror = () => reject(t.error);
        t.onabort = () => reject(t.error || new Error('storage transaction aborted'));
        result = work(t.objectStore(STORE));
      } catch (e) {
        reject(e);
      }
    });
  }

  function keep(path, bytes) {
    const done = keeping.then(() => transact('readwrite', s => { s.put(bytes, path); }));
    keeping = done.catch(() => {});
    return done;
  }

  async function storedFiles() {
    const requests = await transact('readonly', s => [s.getAllKeys(), s.getAll()]);
    return requests[0].result.map((path, i) => [path, requests[1].result[i]]);
  }

  function directoryOf(path) { return path.slice(0, path.lastIndexOf('/')) || '/'; }

  // ---- The program's files ----

  function workingFiles() {
    const FS = Module.FS;
    const here = FS.cwd();
    return FS.readdir(here).filter(name => {
      if (name === '.' || name === '..') return false;
      try { return FS.isFile(FS.stat(here + '/' + name).mode); } catch (e) { return false; }
    }).sort();
  }

  function refreshFileList() {
    const chosen = fileList.value;
    fileList.replaceChildren(...workingFiles().map(name => new Option(name, name)));
    if (chosen) fileList.value = chosen;
    downloadButton.disabled = fileList.options.length === 0;
  }

  // A name from the computer used as a file name here: one plain name, nothing that leads
  // elsewhere in the file system.
  function safeName(name) {
    return name.length > 0 && name.length <= 255 && name !== '.' && name !== '..' &&
           !/[\/\0]/.test(name);
  }

  async function openFiles() {
    const FS = Module.FS;
    for (const file of openInput.files) {
      if (!safeName(file.name)) {
        say('Not opened: ' + file.name);
        continue;
      }
      const path = FS.cwd() + '/' + file.name;
      const bytes = new Uint8Array(await file.arrayBuffer());
      try {
        if (store) await keep(path, bytes);
        FS.writeFile(path, bytes);
        say('Opened ' + file.name);
      } catch (e) {
        say('Not opened (the browser\'s storage refused it): ' + file.name);
      }
    }
    openInput.value = '';
    refreshFileList();
    screen.focus();
  }

  function downloadFile(name) {
    if (!name) return;
    const bytes = Module.FS.readFile(Module.FS.cwd() + '/' + name);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Before the program starts: the title picture, and every kept file back in its place.
  function setUp() {
    Module.addRunDependency('quillograph-files');
    (async () => {
      const FS = Module.FS;
      FS.mkdirTree(DATA_DIRECTORY);
      try {
        const response = await fetch(TITLE_PICTURE);
        if (response.ok) {
          FS.writeFile(DATA_DIRECTORY + '/' + TITLE_PICTURE,
                       new Uint8Array(await response.arrayBuffer()));
        }
      } catch (e) { /* the program says itself that its title picture is missing */ }
      try {
        store = await openStore();
      } catch (e) {
        say('This browser gives the page no storage: files last only until the page closes.');
        return;
      }
      for (const [path, bytes] of await storedFiles().catch(() => [])) {
        try {
          FS.mkdirTree(directoryOf(path));
          FS.writeFile(path, bytes);
        } catch (e) {
          console.warn('Quillograph: ' + path + ' could not be put back: ' + e);
        }
      }
    })().finally(() => Module.removeRunDependency('quillograph-files'));
  }

  // ---- Screen, keys and bell ----

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(screen.clientWidth * ratio));
    const height = Math.max(1, Math.round(screen.clientHeight * ratio));
    if (screen.width === width && screen.height === height) return;
    screen.width = width;
    screen.height = height;
    if (running) {
      Module._quillograph_resized();
      if (wake) wake();
    }
  }

  function hexColour(rgb) { return '#' + rgb.toString(16).padStart(6, '0'); }

  function showFrame(pixels, width, height, border, x, y, w, h, enlargedWidth, enlargedHeight) {
    if (frame.width !== width || frame.height !== height) {
      frame.width = width;
      frame.height = height;
    }
    const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, pixels, width * height * 4);
    frame.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
    if (enlarged.width !== enlargedWidth || enlarged.height !== enlargedHeight) {
      enlarged.width = enlargedWidth;
      enlarged.height = enlargedHeight;
    }
    const e = enlarged.getContext('2d');
    e.imageSmoothingEnabled = false;
    e.drawImage(frame, 0, 0, enlargedWidth, enlargedHeight);
    const c = screen.getContext('2d');
    c.fillStyle = hexColour(border);
    c.fillRect(0, 0, screen.width, screen.height);
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
    c.drawImage(enlarged, x, y, w, h);
  }

  // Browsers let a page make sound only after the user has done something on it.
  function allowSound() {
    try {
      if (!audio) audio = new AudioContext();
      if (audio.state === 'suspended') audio.resume();
    } catch (e) {
      audio = null;
    }
  }

  function bell() {
    if (!audio || audio.state !== 'running' || audio.currentTime < bellEnds) return;
    const start = audio.currentTime;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.type = 'square';
    tone.frequency.value = BELL_HERTZ;
    volume.gain.value = BELL_VOLUME;
    tone.connect(volume).connect(audio.destination);
    tone.start(start);
    tone.stop(start + BELL_SECONDS);
    bellEnds = start + BELL_SECONDS;
  }

  function modifiers(e) {
    return (e.shiftKey ? SHIFT : 0) | (e.ctrlKey ? CTRL : 0) | (e.altKey ? ALT : 0) |
           (e.getModifierState('AltGraph') ? ALT_GRAPH : 0) |
           (e.getModifierState('NumLock') ? NUM_LOCK : 0);
  }

  function onKey(e) {
    allowSound();
    if (!running || e.isComposing || e.metaKey) return;
    const stack = Module.stackSave();
    const given = Module._quillograph_key(Module.allocateUTF8OnStack(e.code),
                                          Module.allocateUTF8OnStack(e.key), modifiers(e));
    Module.stackRestore(stack);
    if (!given) return;
    e.preventDefault();  // the key is the program's, not the browser's
    if (wake) wake();
  }

  // ---- What the program calls ----

  const page = {
    // Resolves after `ms` milliseconds, or at once when a key or a change of size comes.
    wait(ms) {
      return new Promise(resolve => {
        const timer = setTimeout(finish, ms);
        function finish() {
          clearTimeout(timer);
          wake = null;
          resolve();
        }
        wake = finish;
      });
    },
    // The bytes of `temporary` kept under `target` before the program gives them that name:
    // 0, or -1 when the storage refused them (and then nothing stored has changed).
    async keepFile(temporary, target) {
      if (!store) return 0;
      try {
        await keep(target, Module.FS.readFile(temporary));
      } catch (e) {
        console.warn('Quillograph: the browser\'s storage refused ' + target + ': ' + e);
        return -1;
      }
      setTimeout(refreshFileList, 0);
      return 0;
    },
    outputWidth() { return screen.width; },
    outputHeight() { return screen.height; },
    showFrame,
    bell,
    // From here on the page's keys go to the program, and its files are those of the
    // directory it works in.
    programStarted() {
      running = true;
      refreshFileList();
    },
    programEnded(message) {
      running = false;
      say((message ? message + ' ' : '') + 'The program has ended: reload the page to start again.');
    },
    frame,  // the screen's own pixels, for checks from outside
  };

  screen.addEventListener('keydown', onKey);
  screen.addEventListener('pointerdown', () => { allowSound(); screen.focus(); });
  openInput.addEventListener('change', openFiles);
  downloadButton.addEventListener('click', () => downloadFile(fileList.value));
  new ResizeObserver(fitCanvas).observe(screen);
  fitCanvas();
  screen.focus();

  window.Module = {
    quillographPage: page,
    preRun: [setUp],
    print: text => console.log(text),
    printErr: text => console.warn(text),
  };
})();
