// page.js -- the page around the program: options from the address, the canvas, the tone, the
// waits, the storage, the console and the board file's buttons
'use strict';

var life50Page = (function() {
    var address = new URL(window.location.href);
    var board   = address.searchParams.get('board') || '';
    var canvas  = document.getElementById('screen');
    var context = canvas.getContext('2d', {alpha: false});
    var output  = document.getElementById('console');
    var folder  = '/life50';

    // The screen grows by the largest whole factor of device pixels that fits above the panel.
    function scaleScreen() {
        var ratio = window.devicePixelRatio || 1;
        var room  = window.innerHeight - document.getElementById('panel').offsetHeight;
        var scale = Math.floor(Math.min(window.innerWidth * ratio / 640, room * ratio / 480));
        if (scale < 1) scale = 1;
        canvas.style.width  = (640 * scale / ratio) + 'px';
        canvas.style.height = (480 * scale / ratio) + 'px';
    }

    function show(line) {
        output.textContent += line.replace(/\r$/, '') + '\n';
        output.scrollTop = output.scrollHeight;
    }

    // Browsers start audio only after a user gesture; until then the context stays suspended.
    var audio = null, oscillator = null;
    function startAudio() {
        if (!audio) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            audio = new Context();
        }
        if (audio.state === 'suspended') audio.resume();
    }

    // What the host asks of the page (platform/web calls these).
    var host = {
        tones: [],     // every tone asked for, 0 for silence, for tests
        presents: 0,   // canvas draws so far
        firstPresent: 0, // when the first came, in ms after the page was asked for
        lastPresent: 0,
        locks: 0,      // Caps Lock 1, Scroll Lock 2, as the last key or button event saw them
        noMouse: address.searchParams.get('mouse') === 'none',
        waker: null,
        storage: null, // the write to IndexedDB in progress
        again: false,  // another write was asked for meanwhile
        writes: 0,     // writes to IndexedDB begun, for tests

        draw: function(buffer, pointer, width, height) {
            var pixels = new Uint8ClampedArray(buffer, pointer, width * height * 4);
            context.putImageData(new ImageData(pixels, width, height), 0, 0);
            host.presents++;
            host.lastPresent = performance.now();
            if (host.presents === 1) host.firstPresent = host.lastPresent;
        },
        clear: function() {
            context.fillStyle = '#000';
            context.fillRect(0, 0, canvas.width, canvas.height);
        },
        // Resolves with 1 in the next animation frame, or with 0 after ms (a hidden page has no
        // frames).
        frame: function(ms) {
            return new Promise(function(resolve) {
                var timer = 0;
                var frame = requestAnimationFrame(function() {
                    clearTimeout(timer);
                    resolve(1);
                });
                timer = setTimeout(function() {
                    cancelAnimationFrame(frame);
                    resolve(0);
                }, ms);
            });
        },
        // Resolves after ms, or at once when a page event calls wake.
        event: function(ms) {
            return new Promise(function(resolve) {
                var timer  = setTimeout(function() { host.wake(); }, ms);
                host.waker = function() {
                    clearTimeout(timer);
                    resolve();
                };
            });
        },
        wake: function() {
            var waker  = host.waker;
            host.waker = null;
            if (waker) waker();
        },
        pointer: function(visible) { canvas.style.cursor = visible ? 'default' : 'none'; },
        tone: function(hz) {
            host.tones.push(hz);
            startAudio();
            if (oscillator) {
                oscillator.stop();
                oscillator = null;
            }
            if (hz === 0 || !audio) return;
            var gain                   = audio.createGain();
            gain.gain.value            = 0.1;
            oscillator                 = audio.createOscillator();
            oscillator.type            = 'square';
            oscillator.frequency.value = hz;
            oscillator.connect(gain).connect(audio.destination);
            oscillator.start();
        },
        storageIn: function(FS, IDBFS) {
            FS.mkdir(folder);
            FS.mount(IDBFS, {}, folder);
            FS.chdir(folder);
            return new Promise(function(resolve) {
                FS.syncfs(true, function(error) {
                    if (error) show('The browser storage cannot be read: ' + error);
                    resolve();
                });
            });
        },
        // One write at a time; one asked for during another follows it.
        storageOut: function(FS) {
            if (host.storage) {
                host.again = true;
                return;
            }
            host.storage = new Promise(function(resolve) {
                var write = function() {
                    host.again = false;
                    host.writes++;
                    FS.syncfs(false, function(error) {
                        if (error) show('The browser storage cannot be written: ' + error);
                        if (host.again) return write();
                        host.storage = null;
                        resolve();
                    });
                };
                write();
            });
        },
        storageSettled: function() {
            return host.storage || Promise.resolve();
        },
    };

    function reopen(name) {
        var next = new URL(window.location.href);
        next.searchParams.set('board', name);
        window.location.href = next.toString();
    }

    // The chosen file goes to storage as the board file, whatever its size: the program
    // handles a wrong one as it would on a disk. Then the machine starts again on it.
    function openFile(file) {
        var name = board || file.name;
        file.arrayBuffer().then(function(bytes) {
            try {
                Module.FS.writeFile(folder + '/' + name, new Uint8Array(bytes));
            } catch (error) {
                show('The file cannot be stored as ' + name + ': the storage has no such folder.');
                return;
            }
            Module.FS.syncfs(false, function(error) {
                if (error)
                    show('The browser storage cannot be written: ' + error);
                else
                    reopen(name);
            });
        });
    }

    function download() {
        var bytes;
        try {
            bytes = Module.FS.readFile(folder + '/' + board);
        } catch (error) {
            show('No board file ' + board + ' in the browser storage yet.');
            return;
        }
        var link      = document.createElement('a');
        link.href     = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        link.download = board.replace(/^.*\//, '');
        document.body.appendChild(link);
        link.click();
        link.remove();
    }

    function takeLocks(event) {
        if (!event.getModifierState) return;
        host.locks = (event.getModifierState('CapsLock') ? 1 : 0) |
                     (event.getModifierState('ScrollLock') ? 2 : 0);
    }

    window.addEventListener('resize', scaleScreen);
    ['keydown', 'keyup', 'mousedown', 'mouseup'].forEach(function(type) {
        window.addEventListener(type, takeLocks, true);
    });
    ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
        window.addEventListener(type, startAudio, true);
    });
    // Moves and the release outside the canvas still reach the program while a button is down.
    canvas.addEventListener('pointerdown', function(event) {
        canvas.setPointerCapture(event.pointerId);
    });
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // The program's end reaches the page as an exception that has done its work.
    window.addEventListener('unhandledrejection', function(event) {
        if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
    });
    window.addEventListener('error', function(event) {
        if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
    });
    // A button keeps no focus, so the program's keys never press it.
    document.querySelectorAll('button').forEach(function(button) {
        button.addEventListener('click', function() { button.blur(); });
    });
    document.getElementById('restart').addEventListener('click', function() {
        window.location.reload();
    });
    var chooser = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', function() { chooser.click(); });
    chooser.addEventListener('change', function() {
        if (chooser.files.length > 0) openFile(chooser.files[0]);
    });
    var downloadButton      = document.getElementById('download');
    downloadButton.disabled = !board;
    downloadButton.addEventListener('click', download);
    document.getElementById('board-name').textContent = board || '(no board file)';
    scaleScreen();

    return {board: board, show: show, host: host};
})();

// The program's module: its command line, its output, the host's page and the end.
var Module = {
    arguments: life50Page.board ? ['--', life50Page.board] : [],
    canvas: document.getElementById('screen'),
    print: life50Page.show,
    printErr: function(line) { console.warn(line); },
    life50Host: life50Page.host,
    life50Status: null,
    onExit: function(status) {
        Module.life50Status = status;
        document.body.dataset.status = String(status);
    },
};

// The program built with WebAssembly SIMD where the browser has it, else the one without
// (?simd=0 asks for that one anywhere). The test is the smallest module using SIMD: a
// function returning a v128 constant.
(function() {
    var probe = new Uint8Array([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // header
        0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,        // a type: () -> v128
        0x03, 0x02, 0x01, 0x00,                          // a function of it
        0x0a, 0x16, 0x01, 0x14, 0x00, 0xfd, 0x0c,        // its body: v128.const
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0b,
    ]);
    var wanted = new URL(window.location.href).searchParams.get('simd') !== '0';
    var script = document.createElement('script');
    script.src = wanted && WebAssembly.validate(probe) ? 'life50.js' : 'life50-plain.js';
    document.body.appendChild(script);
})();
