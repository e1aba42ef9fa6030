// page.js -- the page around the program: options from the address, the canvas, the tone,
// the console, and the board file's buttons
'use strict';

var life50Page = (function() {
    var address = new URL(window.location.href);
    var board   = address.searchParams.get('board') || '';
    var canvas  = document.getElementById('screen');
    var context = canvas.getContext('2d', {alpha: false});
    var output  = document.getElementById('console');
    var folder  = '/life50/';

    // The screen grows by the largest whole factor of device pixels that fits beside the panel.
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

    // Browsers start audio only after a user gesture: until then the context stays suspended.
    var audio = null, oscillator = null;
    function startAudio() {
        if (!audio) {
            var Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            audio = new Context();
        }
        if (audio.state === 'suspended') audio.resume();
    }
    function tone(hz) {
        if (!audio) startAudio();
        if (!audio) return;
        if (oscillator) {
            oscillator.stop();
            oscillator = null;
        }
        Module.life50Tones.push(hz);
        if (hz === 0) return;
        var gain              = audio.createGain();
        gain.gain.value       = 0.1;
        oscillator            = audio.createOscillator();
        oscillator.type       = 'square';
        oscillator.frequency.value = hz;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start();
    }

    // Caps Lock and Scroll Lock as the last key or button event saw them.
    function takeLocks(event) {
        if (!event.getModifierState) return;
        Module.life50Locks = (event.getModifierState('CapsLock') ? 1 : 0) |
                             (event.getModifierState('ScrollLock') ? 2 : 0);
    }

    function draw(pixels, width, height) {
        context.putImageData(new ImageData(pixels, width, height), 0, 0);
    }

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
            Module.FS.writeFile(folder + name, new Uint8Array(bytes));
            Module.FS.syncfs(false, function(error) {
                if (error) show('The browser storage cannot be written: ' + error);
                else reopen(name);
            });
        });
    }

    function download() {
        if (!board) return;
        var bytes;
        try {
            bytes = Module.FS.readFile(folder + board);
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

    window.addEventListener('resize', scaleScreen);
    ['keydown', 'keyup', 'mousedown', 'mouseup'].forEach(function(type) {
        window.addEventListener(type, takeLocks, true);
    });
    ['keydown', 'mousedown', 'touchstart'].forEach(function(type) {
        window.addEventListener(type, startAudio, true);
    });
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
    document.getElementById('board-name').textContent = board ? board : '(no board file)';
    scaleScreen();

    return {
        board: board,
        show: show,
        tone: tone,
        draw: draw,
        noMouse: address.searchParams.get('mouse') === 'none',
    };
})();

// The program's module: its command line, its output and the host's calls into the page.
var Module = {
    arguments: life50Page.board ? ['--', life50Page.board] : [],
    canvas: document.getElementById('screen'),
    print: life50Page.show,
    printErr: function(line) { console.warn(line); },
    life50NoMouse: life50Page.noMouse,
    life50Draw: life50Page.draw,
    life50Tone: life50Page.tone,
    life50Tones: [],
    life50Locks: 0,
    life50Frames: 0,
    life50Status: null,
    onExit: function(status) {
        Module.life50Status = status;
        document.body.dataset.status = String(status);
    },
};
