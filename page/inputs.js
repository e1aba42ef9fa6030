// inputs.js -- what reaches the page from outside, read so that nothing can break it: board
// names, links, packed files and the records kept in the browser
'use strict';

var life50Inputs = (function() {
    var BoardSize  = 2704;    // bytes of a board file
    var NameMax    = 79;      // characters of the argument that name the board
    var PatternMax = 4 << 20; // bytes a pattern may unpack to: far beyond any of a 50 x 50 field
    var RecordMax  = 1 << 20; // bytes of a kept file read back; a board file is 2704
    var Folder     = '/life50';
    var AsideKey   = '/life50.set-aside'; // records set aside, outside the folder's keys

    // As the command line takes its argument: the first run of characters above the space, cut
    // to its first 79 characters.
    function argumentOf(text) {
        var run = /[^\x00-\x20]+/.exec(typeof text === 'string' ? text : '');
        return run ? Array.from(run[0]).slice(0, NameMax).join('') : '';
    }

    // A half of a surrogate pair alone has no UTF-8: the program would open another name.
    var LoneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;

    // A name the board folder can hold as a file and an address can bring back: its own
    // argument, no folder in it, neither the folder itself nor the one above it.
    function isBoardName(name) {
        return typeof name === 'string' && name !== '.' && name !== '..' && name.indexOf('/') < 0 &&
               !LoneSurrogate.test(name) && name !== '' && argumentOf(name) === name;
    }

    // The board name a text gives, or '' when it gives none that can be a file of the folder.
    function boardName(text) {
        var name = argumentOf(text);
        return isBoardName(name) ? name : '';
    }

    // The name itself when nobody keeps it, else name-2.l50, name-3.l50, ... cut to fit.
    function freeName(name, taken) {
        var kept = new Set(taken);
        if (!kept.has(name)) return name;
        var dot  = name.lastIndexOf('.');
        var stem = Array.from(dot > 0 ? name.slice(0, dot) : name);
        var tail = Array.from(dot > 0 ? name.slice(dot) : '');
        for (var n = 2;; n++) {
            var mark = '-' + n;
            var end  = tail.slice(0, Math.max(0, Math.min(tail.length, NameMax - mark.length - 1)));
            var candidate =
                stem.slice(0, NameMax - mark.length - end.length).join('') + mark + end.join('');
            if (isBoardName(candidate) && !kept.has(candidate)) return candidate;
        }
    }

    // A file's own name made a board name: no spaces, no folders, a pattern's ending .l50.
    function nameOfFile(name, pattern) {
        name = String(name).replace(/[\x00-\x20\/\\]+/g, '-');
        if (pattern) name = name.replace(/(\.gz)$/i, '').replace(/\.[^.]*$/, '') + '.l50';
        return boardName(name) || (pattern ? 'pattern.l50' : 'board.l50');
    }

    function joined(parts, size) {
        var bytes = new Uint8Array(size), at = 0;
        parts.forEach(function(part) {
            bytes.set(part, at);
            at += part.length;
        });
        return bytes;
    }

    // Unpacked as a stream and given up as soon as it passes limit, so memory stays bounded
    // whatever the data unpack to: {bytes}, {tooLarge: true} or {damaged: true}.
    function unpack(data, format, limit) {
        var reader;
        try {
            var source = data instanceof Blob ? data : new Blob([data]);
            reader     = source.stream().pipeThrough(new DecompressionStream(format)).getReader();
        } catch (error) {
            return Promise.resolve({damaged: true});
        }
        var parts = [], size = 0;
        function more() {
            return reader.read().then(function(step) {
                if (step.done) return {bytes: joined(parts, size)};
                size += step.value.length;
                if (size > limit) {
                    reader.cancel().catch(function() {});
                    return {tooLarge: true};
                }
                parts.push(step.value);
                return more();
            });
        }
        return more().catch(function() { return {damaged: true}; });
    }

    function isGzip(bytes) { return bytes.length >= 2 && bytes[0] === 0x1f && bytes[1] === 0x8b; }

    // A link holding a board: #share=DATA&name=NAME, DATA the 2704 bytes packed by deflate
    // and written in base64url.
    function packBoard(bytes) {
        var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
        return new Response(stream).arrayBuffer().then(function(buffer) {
            var packed = new Uint8Array(buffer), text = '';
            for (var i = 0; i < packed.length; i++) text += String.fromCharCode(packed[i]);
            return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
        });
    }

    // The link in an address's hash: null when it holds none, else a promise of {bytes, name}
    // or {reason}. The name is the link's own when it can be a board's, else shared.l50.
    function readLink(hash) {
        var fields = new URLSearchParams(String(hash).replace(/^#/, ''));
        if (!fields.has('share')) return null;
        var name = boardName(fields.get('name')) || 'shared.l50';
        var packed;
        try {
            var text = atob(fields.get('share').replace(/-/g, '+').replace(/_/g, '/'));
            packed   = Uint8Array.from(text, function(ch) { return ch.charCodeAt(0); });
        } catch (error) {
            return Promise.resolve({reason: 'The link holds no board: it was cut or changed.'});
        }
        return unpack(packed, 'deflate-raw', BoardSize).then(function(unpacked) {
            if (unpacked.tooLarge)
                return {reason: 'The link holds more than a board file (' + BoardSize +
                                ' bytes unpacked): it was not kept.'};
            if (unpacked.damaged || unpacked.bytes.length !== BoardSize)
                return {reason: 'The link holds no board: it was cut or changed.'};
            return {bytes: unpacked.bytes, name: name};
        });
    }

    // A kept record's bytes: a copy, null when they cannot be a file's, undefined for a folder
    // (the layout before kept folders as records of their own).
    function recordBytes(value) {
        if (value === null || typeof value !== 'object') return null;
        var contents = value.contents;
        if (contents === undefined && typeof value.mode === 'number' &&
            (value.mode & 0xF000) === 0x4000)
            return undefined;
        if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
        if (!ArrayBuffer.isView(contents) || contents.byteLength > RecordMax) return null;
        return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength).slice();
    }

    // The kept records ({key, value}) read as the folder's files: the boards by name, those
    // whose name cannot be a file's given a free one (rescued), those that hold no file's
    // bytes set aside by key. Records outside the folder are not the page's.
    function readRecords(records) {
        var boards = [], misnamed = [], aside = [], taken = new Set();
        records.forEach(function(record) {
            var key = record.key;
            if (typeof key !== 'string' || key.indexOf(Folder + '/') !== 0) return;
            var name  = key.slice(Folder.length + 1);
            var bytes = recordBytes(record.value);
            if (bytes === undefined) return;
            if (bytes === null) {
                aside.push(key);
            } else if (isBoardName(name)) {
                boards.push({name: name, bytes: bytes});
                taken.add(name);
            } else {
                misnamed.push({key: key, bytes: bytes});
            }
        });
        var rescued = misnamed.map(function(record) {
            var name = freeName('set-aside.l50', taken);
            taken.add(name);
            return {key: record.key, name: name, bytes: record.bytes};
        });
        boards.sort(function(a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
        return {boards: boards, rescued: rescued, aside: aside};
    }

    // A key or name as the page's messages show it: quoted, escaped, cut.
    function shown(text) {
        var cut = Array.from(String(text)).slice(0, 40).join('');
        return JSON.stringify(cut) + (cut.length < String(text).length ? '...' : '');
    }

    return {
        BoardSize: BoardSize, NameMax: NameMax, PatternMax: PatternMax, RecordMax: RecordMax,
        Folder: Folder, AsideKey: AsideKey, argumentOf: argumentOf, isBoardName: isBoardName,
        boardName: boardName, freeName: freeName, nameOfFile: nameOfFile, unpack: unpack,
        isGzip: isGzip, packBoard: packBoard, readLink: readLink, readRecords: readRecords,
        shown: shown,
    };
})();

if (typeof module === 'object' && module.exports) module.exports = life50Inputs;
