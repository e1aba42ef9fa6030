// inputs_test.js -- the page's input readers (page/inputs.js) under node against random hostile
// names, links and stored records: what they give back always holds
// Usage: node inputs_test.js INPUTS.JS [SEED]
'use strict';
const assert = require('assert');
const zlib = require('zlib');
const inputs = require(process.argv[2]);

let seed = Number(process.argv[3] || 20270103) >>> 0 || 1;
function random() { // xorshift32, so a failure can be run again from its seed
    seed ^= seed << 13;
    seed >>>= 0;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    seed >>>= 0;
    return seed / 4294967296;
}
function below(n) { return Math.floor(random() * n); }
function pick(list) { return list[below(list.length)]; }

// Pieces a hostile name is made of: dots, slashes, spaces and controls, halves of surrogate
// pairs, a whole pair, escapes, long runs.
const Pieces = ['.', '..', '/', '\\', ' ', '\t', '\0', '\x1f', '\x7f', 'a', 'B', '-', '%2E', '%2F',
                'é', '\ud800', '\udc00', '\ud83d\ude00', '\u202e', '\ufffd', '.l50', '.rle.gz',
                'n'.repeat(40), '=', '&', '#', '+'];
function hostileText() {
    let text = '';
    for (let n = below(12); n > 0; n--) text += pick(Pieces);
    return text;
}

function boardBytes() {
    const bytes = new Uint8Array(inputs.BoardSize);
    for (let i = 0; i < bytes.length; i++) bytes[i] = random() < 0.3 ? 1 : 0;
    return bytes;
}

function checkName(name, from) {
    assert.ok(inputs.isBoardName(name), `not a board name: ${JSON.stringify(name)} from ${JSON.stringify(from)}`);
    assert.ok(!/[\x00-\x20\/]/.test(name) && name !== '.' && name !== '..', JSON.stringify(name));
    assert.ok(Array.from(name).length <= inputs.NameMax);
    assert.strictEqual(Buffer.from(name, 'utf8').toString('utf8'), name, 'a UTF-8 round trip');
}

function names() {
    for (let round = 0; round < 20000; round++) {
        const text = hostileText();
        const argument = inputs.argumentOf(text);
        assert.ok(text.includes(argument) && !/[\x00-\x20]/.test(argument));
        const name = inputs.boardName(text);
        if (name !== '') checkName(name, text);
        checkName(inputs.nameOfFile(text, random() < 0.5), text);
        // A free name is a board name nobody holds, however many are taken.
        const taken = [];
        for (let n = below(4) === 0 ? 120 : below(5); n > 0; n--) taken.push(inputs.boardName(hostileText()) || 'x.l50');
        const wanted = name || 'shared.l50';
        for (let n = below(3); n > 0; n--) taken.push(wanted);
        const free = inputs.freeName(wanted, taken);
        checkName(free, wanted);
        assert.ok(!taken.includes(free));
        if (!taken.includes(wanted)) assert.strictEqual(free, wanted);
    }
    // A long name's free names stay within the argument's length and distinct.
    const long = 'g'.repeat(75) + '.l50', taken = [long];
    for (let n = 0; n < 150; n++) {
        const free = inputs.freeName(long, taken);
        checkName(free, long);
        assert.ok(!taken.includes(free));
        taken.push(free);
    }
}

function base64url(bytes) {
    return Buffer.from(bytes).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

async function links() {
    for (let round = 0; round < 300; round++) {
        const bytes = boardBytes(), spelled = hostileText();
        const packed = await inputs.packBoard(bytes);
        // Every byte escaped, as a link may spell it (a lone surrogate's bytes are U+FFFD's).
        const escaped = Array.from(Buffer.from(spelled, 'utf8'), b => '%' + b.toString(16).padStart(2, '0')).join('');
        const hash = '#share=' + packed + '&name=' + escaped;
        const link = await inputs.readLink(hash);
        assert.deepStrictEqual(link.bytes, bytes, 'a link brings its board back');
        checkName(link.name, spelled);
        assert.strictEqual(link.name, inputs.boardName(spelled.toWellFormed()) || 'shared.l50');
        // Cut, changed or grown, a link gives a board file or a reason, never more.
        let changed = hash;
        const way = below(4);
        if (way === 0) changed = hash.slice(0, below(hash.length));
        if (way === 1) {
            const at = 7 + below(packed.length);
            changed = hash.slice(0, at) + pick(['A', '_', '-', '%', '=', '&', '\0']) + hash.slice(at + 1);
        }
        if (way === 2) changed = '#share=' + base64url(zlib.deflateRawSync(Buffer.alloc(inputs.BoardSize + 1 + below(100000))));
        if (way === 3) changed = '#share=' + base64url(Buffer.from(Array.from({length: below(200)}, () => below(256))));
        const read = await inputs.readLink(changed);
        if (read === null) {
            assert.ok(!new URLSearchParams(changed.slice(1)).has('share'));
        } else if (read.reason) {
            assert.strictEqual(typeof read.reason, 'string');
        } else {
            assert.strictEqual(read.bytes.length, inputs.BoardSize);
            checkName(read.name, changed);
        }
        if (way === 2) assert.ok(read.reason.includes('more than a board file'));
    }
    assert.strictEqual(inputs.readLink('#name=x.l50'), null);
}

async function unpacking() {
    // Exactly at the limit is taken, one byte over is refused; damaged data is said so.
    for (const size of [0, 1, 4095, 4096, 4097, 70000]) {
        const packed = zlib.gzipSync(Buffer.alloc(size, 7));
        const read = await inputs.unpack(new Uint8Array(packed), 'gzip', 4096);
        if (size > 4096) assert.deepStrictEqual(read, {tooLarge: true});
        else assert.strictEqual(read.bytes.length, size);
        const cut = await inputs.unpack(new Uint8Array(packed.subarray(0, packed.length - 5)), 'gzip', 1 << 20);
        assert.deepStrictEqual(cut, {damaged: true});
    }
}

// A record's value as anything IndexedDB could hold, well formed or not.
function recordValue() {
    const contents = pick([() => new Uint8Array(below(3000)), () => boardBytes(),
                           () => new Uint8Array(inputs.RecordMax + 1), () => new ArrayBuffer(10),
                           () => new Uint16Array(5), () => 12345, () => 'text', () => null,
                           () => undefined, () => [1, 2, 3], () => ({length: 1e9})])();
    return pick([() => ({timestamp: new Date(), mode: 33206, contents: contents}),
                 () => ({timestamp: new Date(), mode: 16877}), () => null, () => 7, () => 'x',
                 () => ({contents: contents})])();
}

function records() {
    for (let round = 0; round < 3000; round++) {
        const list = [], keys = new Set();
        for (let n = below(12); n > 0; n--) {
            const key = pick([() => '/life50/' + hostileText(), () => '/life50/' + (inputs.boardName(hostileText()) || 'b.l50'),
                              () => '/life50', () => '/other/' + hostileText(), () => 42, () => ['/life50/x']])();
            if (keys.has(key)) continue;
            keys.add(key);
            list.push({key: key, value: recordValue()});
        }
        const read = inputs.readRecords(list);
        const shown = new Set();
        for (const board of read.boards.concat(read.rescued)) {
            checkName(board.name, board.name);
            assert.ok(!shown.has(board.name), 'each name once');
            shown.add(board.name);
            assert.ok(board.bytes instanceof Uint8Array && board.bytes.length <= inputs.RecordMax);
        }
        // Each record of the folder is a board, rescued, set aside or a folder; no other.
        const folderKeys = list.filter(r => typeof r.key === 'string' && r.key.startsWith('/life50/'));
        const accounted = read.boards.length + read.rescued.length + read.aside.length;
        const folders = folderKeys.filter(r => r.value && typeof r.value === 'object' &&
                                               r.value.contents === undefined && r.value.mode === 16877);
        assert.strictEqual(accounted + folders.length, folderKeys.length);
        for (const key of read.aside) assert.ok(keys.has(key));
        const sorted = read.boards.map(b => b.name);
        assert.deepStrictEqual(sorted, sorted.slice().sort());
    }
}

(async function() {
    const start = seed;
    names();
    await links();
    await unpacking();
    records();
    console.log(`page inputs: names, links, unpacking and records hold (seed ${start})`);
})().catch(function(error) {
    console.error(error);
    process.exit(1);
});
