#!/usr/bin/python3
# test_page.py -- the page in headless Chromium, against life50-scripted's shots of the same session
# Usage: test_page.py WEB-BUILD-FOLDER LIFE50-SCRIPTED [unittest options]
import base64
import gzip
import math
import os
import random
import shutil
import subprocess
import sys
import resource
import tempfile
import time
import unittest
import urllib.error
import urllib.request
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.support.ui import WebDriverWait

WEB = SCRIPTED = None
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PALETTE = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]

# The canvas as palette indices, one byte a pixel, base64; 255 for a colour not in the palette.
CANVAS_INDICES = '''
const palette = arguments[0];
const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
const index = new Map(palette.map((colour, i) => [colour, i]));
let text = '';
for (let start = 0; start < 640 * 480; start += 8192) {
    const chunk = [];
    for (let p = start; p < Math.min(start + 8192, 640 * 480); p++) {
        const colour = data[4 * p] << 16 | data[4 * p + 1] << 8 | data[4 * p + 2];
        chunk.push(index.has(colour) ? index.get(colour) : 255);
    }
    text += String.fromCharCode.apply(null, chunk);
}
return btoa(text);
'''

# The board file as IndexedDB holds it (the storage, not the page's memory); null when absent.
READ_STORED = '''
function readStored(name, done) {
    const open = indexedDB.open('/life50');
    open.onerror = () => done(null);
    open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
        const get = store.get('/life50/' + name);
        get.onerror = () => done(null);
        get.onsuccess = () => done(get.result ? Array.from(get.result.contents) : null);
    };
}
'''
STORED_FILE = READ_STORED + 'readStored(arguments[0], arguments[1]);'

# The same, the moment a beep has ended (the last tone asked for is silence), with the
# storage writes begun and the beeps heard by then.
STORED_AFTER_BEEP = READ_STORED + '''
const [name, done] = arguments;
const wait = () => {
    const host = Module.life50Host;
    const tones = host.tones;
    if (tones.length < 3 || tones[tones.length - 1] !== 0) return setTimeout(wait, 1);
    const counts = {writes: host.writes, beeps: tones.filter(hz => hz === 2000).length};
    readStored(name, stored => done(Object.assign({stored: stored}, counts)));
};
wait();
'''

# Editing screen places, in surface pixels.
NEXT_GENERATION = (550, 35)
PICTURE = (550, 95)
EXIT = (550, 215)
SAVE = (550, 275)
REST = (300, 470)  # below the field: no cell, no button


def Cell(column, row):
    """The middle of a field cell, 1-based."""
    return (10 + 9 * (column - 1) + 4, 10 + 9 * (row - 1) + 4)


GLIDER = [Cell(10, 5), Cell(11, 6), Cell(9, 7), Cell(10, 7), Cell(11, 7)]
BLINKER = [Cell(30, 30), Cell(31, 30), Cell(32, 30)]
FIELD_MIDDLES = [Cell(column, row) for row in range(1, 51) for column in range(1, 51)]


def ReadIndexedPng(path):
    """The pixel indices of an 8-bit palette PNG, rows top first."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], 'big')
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height = int.from_bytes(body[0:4], 'big'), int.from_bytes(body[4:8], 'big')
            assert body[8] == 8 and body[9] == 3, 'not an 8-bit palette PNG'
        elif kind == b'IDAT':
            idat += body
    raw, rows, prior = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up, corner = prior[x], prior[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        prior = row
    return b''.join(rows)


def ClickScript(point, buttons=1):
    x, y = point
    return f'mouse {x} {y} {buttons}\npasses 2\nmouse {x} {y} 0\npasses 2\n'


def StopServer(server):
    server.terminate()
    server.wait()
    server.stdout.close()


def Packed(data, wbits):
    """data deflated: raw (wbits -15) or gzip-wrapped (31)."""
    packer = zlib.compressobj(9, zlib.DEFLATED, wbits)
    return packer.compress(data) + packer.flush()


GIGABYTES = {}


def Gigabyte(wbits):
    """A GiB of zeros packed: about a megabyte."""
    if wbits not in GIGABYTES:
        packer, zeros, parts = zlib.compressobj(9, zlib.DEFLATED, wbits), bytes(1 << 20), []
        for _ in range(1024):
            parts.append(packer.compress(zeros))
        GIGABYTES[wbits] = b''.join(parts) + packer.flush()
    return GIGABYTES[wbits]


# Before the page: every byte the browser's decompression hands out is counted, so a test
# sees how far an unpack went.
COUNT_UNPACKED = '''
window.life50Unpacked = 0;
const Decompression = DecompressionStream;
window.DecompressionStream = class extends Decompression {
    constructor(format) {
        super(format);
        const counted = super.readable.pipeThrough(new TransformStream({transform(chunk, out) {
            window.life50Unpacked += chunk.length;
            out.enqueue(chunk);
        }}));
        Object.defineProperty(this, 'readable', {value: counted});
    }
};
'''


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Class cleanups run even when this method fails part way: nothing is left running.
        cls.work = tempfile.mkdtemp(prefix='life50-web-')
        cls.addClassCleanup(shutil.rmtree, cls.work, ignore_errors=True)
        cls.server = subprocess.Popen(
            ['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'), WEB, '--port', '0'],
            stdout=subprocess.PIPE, text=True)
        cls.addClassCleanup(StopServer, cls.server)
        cls.address = cls.server.stdout.readline().split()[-1]
        cls.origin = cls.address.rstrip('/')
        options = webdriver.ChromeOptions()
        for argument in ['--headless=new', '--no-sandbox', '--disable-gpu',
                         '--window-size=1400,1200', '--force-device-scale-factor=1',
                         '--autoplay-policy=user-gesture-required',
                         '--user-data-dir=' + os.path.join(cls.work, 'profile')]:
            options.add_argument(argument)
        # A page whose program never hands control back fails the test instead of hanging it.
        RemoteConnection.set_timeout(60)
        cls.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        cls.addClassCleanup(cls.driver.quit)
        cls.driver.set_script_timeout(20)
        cls.driver.set_page_load_timeout(30)
        cls.injected = []  # scripts a test put before every page, taken away by Reset

    def setUp(self):
        self.folder = tempfile.mkdtemp(dir=self.work)
        self.Reset()

    def Reset(self):
        """Nothing kept in the browser, its usual quota, no scripts of a test's own."""
        for script in self.injected:
            self.driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                        {'identifier': script})
        self.injected.clear()
        self.driver.get('about:blank')
        self.driver.execute_cdp_cmd('Storage.clearDataForOrigin',
                                    {'origin': self.origin, 'storageTypes': 'all'})
        self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': self.origin})

    # The page and the program in it.
    def Open(self, query=''):
        self.driver.get(self.address + 'index.html' + query)
        self.Settle()
        shown = self.Shown()
        self.assertAlmostEqual(shown['height'] * 4, shown['width'] * 3, delta=4)

    def Settle(self):
        """Waits for the first frame, then for the program to draw nothing for 300 ms."""
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script('return Module.life50Host.presents > 0'))
        WebDriverWait(self.driver, 20).until(lambda d: d.execute_script(
            'return performance.now() - Module.life50Host.lastPresent > 300'))

    def Shown(self):
        """Where the screen is on the page, in CSS pixels, and the page's room."""
        return self.driver.execute_script(
            'const r = document.getElementById("screen").getBoundingClientRect();'
            'const page = document.documentElement;'
            'return {left: r.left, top: r.top, width: r.width, height: r.height,'
            '        room: page.clientWidth, inner: innerHeight,'
            '        sideways: page.scrollWidth - page.clientWidth,'
            '        down: page.scrollHeight - page.clientHeight,'
            '        rendering: getComputedStyle(document.getElementById("screen")).imageRendering};')

    def Viewport(self, point, exact=False):
        """A surface pixel in the page's coordinates: its middle (exact), else the first whole
        CSS pixel in it, for the mouse (the screen is at least 640 CSS pixels wide then)."""
        shown = self.Shown()
        scale = shown['width'] / 640
        if exact:
            return tuple(shown[side] + (point[i] + 0.5) * scale
                         for i, side in enumerate(['left', 'top']))
        return tuple(math.ceil(shown[side] + point[i] * scale + 1e-6)
                     for i, side in enumerate(['left', 'top']))

    def MoveTo(self, point):
        x, y = self.Viewport(point)
        actions = ActionChains(self.driver)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.perform()

    def Click(self, point, hold=0.05, after=0.15):
        """The left button down on a surface pixel for hold seconds, then a pause."""
        x, y = self.Viewport(point)
        actions = ActionChains(self.driver)
        pointer = actions.w3c_actions.pointer_action
        pointer.move_to_location(x, y)
        pointer.pointer_down()
        pointer.pause(hold)
        pointer.pointer_up()
        pointer.pause(after)
        actions.perform()

    def Paint(self, points):
        """Each point clicked; the same clicks as a life50-scripted script."""
        for point in points:
            self.Click(point)
        return ''.join(ClickScript(point) for point in points)

    def Canvas(self):
        self.Settle()
        return base64.b64decode(self.driver.execute_script(CANVAS_INDICES, PALETTE))

    def Console(self):
        return self.driver.find_element('id', 'console').text

    def Arrow(self):
        """The pointer the canvas shows: the browser's arrow or none."""
        return self.driver.find_element('id', 'screen').value_of_css_property('cursor')

    def Stored(self, name):
        return self.driver.execute_async_script(STORED_FILE, name)

    # The same session in life50-scripted.
    def Run(self, script, *arguments, env=None, limit=None):
        """limit: the largest file it may write, in bytes (a full disk at 0)."""
        path = os.path.join(self.folder, 'session.script')
        with open(path, 'w') as f:
            f.write(script)
        def Limit():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        return subprocess.run([SCRIPTED, path, *arguments], cwd=self.folder, text=True,
                              stdout=subprocess.PIPE, env={**os.environ, **(env or {})},
                              preexec_fn=None if limit is None else Limit)

    def Expected(self, script, *arguments, env=None):
        shot = os.path.join(self.folder, 'expected.png')
        run = self.Run(script + f'shot {shot}\n', *arguments, env=env)
        self.assertEqual(run.returncode, 0)
        return ReadIndexedPng(shot)

    def assertScreen(self, expected):
        actual = self.Canvas()
        self.assertEqual(len(actual), 640 * 480)
        if actual != expected:
            wrong = [i for i in range(len(actual)) if actual[i] != expected[i]]
            first = wrong[0]
            xs, ys = [i % 640 for i in wrong], [i // 640 for i in wrong]
            self.fail(f'{len(wrong)} pixels differ, the first at ({first % 640}, {first // 640}):'
                      f' canvas {actual[first]}, scripted {expected[first]}; all within'
                      f' ({min(xs)}, {min(ys)}) - ({max(xs)}, {max(ys)})')

    def test_empty_board_with_a_board_file(self):
        self.Open('?board=empty.l50')
        self.MoveTo(REST)
        self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n', 'empty.l50'))

    def test_painted_cells_and_four_generations(self):
        self.Open('?board=paint.l50')
        script = self.Paint(GLIDER + BLINKER)
        for _ in range(4):
            self.Click(NEXT_GENERATION)
            script += ClickScript(NEXT_GENERATION)
        self.MoveTo(REST)
        script += f'mouse {REST[0]} {REST[1]}\npasses 2\n'
        self.assertScreen(self.Expected(script, 'paint.l50'))

    def test_picture_view_and_a_key(self):
        self.Open('?board=picture.l50')
        script = self.Paint(GLIDER)
        self.Click(PICTURE)
        picture = self.Expected(script + f'mouse {PICTURE[0]} {PICTURE[1]} 1\npasses 1\n'
                                f'mouse {PICTURE[0]} {PICTURE[1]} 0\n', 'picture.l50')
        self.assertScreen(picture)
        # The arrow is the browser's own: gone while the picture waits, back after it.
        self.assertEqual(self.Arrow(), 'none')
        ActionChains(self.driver).send_keys('a').perform()
        after = self.Expected(script + ClickScript(PICTURE) + 'key 0x1E 97\npasses 2\n',
                              'picture.l50')
        self.assertScreen(after)
        self.assertNotEqual(picture, after)
        self.assertEqual(self.Arrow(), 'default')

    def Press(self, point, button, down):
        """One mouse button (0 left, 2 right) down or up at a surface pixel."""
        x, y = self.Viewport(point)
        actions = ActionChains(self.driver)
        pointer = actions.w3c_actions.pointer_action
        pointer.move_to_location(x, y)
        if down:
            pointer.pointer_down(button=button)
        else:
            pointer.pointer_up(button=button)
        actions.perform()

    def test_presses_during_the_picture_do_nothing_after_it(self):
        self.Open('?board=clicks.l50')
        script = self.Paint(GLIDER)
        cases = [('a left click on a dead cell', Cell(30, 30), 0, False),
                 ('a right press held on a live cell', GLIDER[0], 2, True),
                 ('a left press held on a dead cell', Cell(40, 40), 0, True),
                 ('a left click on the next generation', NEXT_GENERATION, 0, False),
                 ('a left click on the picture button', PICTURE, 0, False)]
        for what, point, button, held in cases:
            with self.subTest(what):
                # The glider as painted, after a picture and its key with the pointer moved
                # there and on, nothing pressed: what every case must leave.
                expected = self.Expected(
                    script + ClickScript(PICTURE) + f'mouse {point[0]} {point[1]} 0\n'
                    'key 0x1E 97\npasses 2\n' f'mouse {REST[0]} {REST[1]}\npasses 2\n',
                    'clicks.l50')
                self.Click(PICTURE)
                self.Settle()  # the picture is shown and waits for its key
                self.Press(point, button, True)
                if not held:
                    self.Press(point, button, False)
                ActionChains(self.driver).send_keys('a').perform()
                if held:
                    time.sleep(0.3)  # held past the view's end, through its polls
                    self.Press(point, button, False)
                self.MoveTo(REST)
                self.assertScreen(expected)

    def test_a_save_is_stored_when_its_beep_ends_and_survives_a_reload(self):
        self.Open('?board=saved.l50')
        script = self.Paint(BLINKER)
        # The audio as each tone is asked for: it sounds through the beep, and is suspended
        # once silent (a running context keeps the browser's audio service busy).
        self.driver.execute_script(
            'const host = Module.life50Host, tone = host.tone;'
            'window.life50Audio = [];'
            'host.tone = function() {'
            '    window.life50Audio.push(host.audioState());'
            '    return tone.apply(this, arguments);'
            '};')
        # A held button saves again on every pass (kept on purpose), so a click may save twice:
        # the storage is read the moment a beep has ended.
        self.Click(SAVE)
        after = self.driver.execute_async_script(STORED_AFTER_BEEP, 'saved.l50')
        stored = after['stored']
        self.assertEqual(self.driver.execute_script('return Module.life50Host.tones.slice(0, 3)'),
                         [2000, 4000, 0])
        self.assertEqual(self.driver.execute_script('return window.life50Audio.slice(1, 3)'),
                         ['running', 'running'])
        WebDriverWait(self.driver, 5).until(
            lambda d: d.execute_script('return Module.life50Host.audioState()') == 'suspended')
        self.assertIsNotNone(stored, 'the save is in the browser storage when the beep ends')
        self.assertEqual(after['writes'], after['beeps'], 'one storage write a save')
        self.assertEqual(len(stored), 2704)
        self.assertEqual(sum(stored), len(BLINKER))
        self.driver.refresh()
        self.Settle()
        self.MoveTo(REST)
        # The scripted program saves the same board, then a second run loads it.
        self.Expected(script + ClickScript(SAVE), 'saved.l50')
        with open(os.path.join(self.folder, 'saved.l50'), 'rb') as f:
            self.assertEqual(bytes(stored), f.read())
        self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n', 'saved.l50'))

    def test_keyboard_emulation_moves_the_arrow_and_paints(self):
        self.Open('?board=keys.l50&mouse=none')
        # Left three steps, Enter paints; up two, Enter; right one step of 32, Space (right
        # button) over a dead cell paints nothing.
        keys = [(Keys.ARROW_LEFT, 'key 0x4B 0')] * 3 + [(Keys.ENTER, 'key 0x1C 13')] + \
               [(Keys.ARROW_UP, 'key 0x48 0')] * 2 + [(Keys.ENTER, 'key 0x1C 13')] + \
               [(Keys.PAGE_UP, 'key 0x49 0'), (Keys.ARROW_RIGHT, 'key 0x4D 0'),
                (Keys.SPACE, 'key 0x39 32')]
        script = ''
        for key, line in keys:
            ActionChains(self.driver).send_keys(key).pause(0.1).perform()
            script += line + '\npasses 3\n'
        expected = self.Expected(script, 'keys.l50', env={'LIFE50_MOUSE': 'none'})
        self.assertScreen(expected)
        untouched = self.Expected('passes 3\n', 'keys.l50', env={'LIFE50_MOUSE': 'none'})
        self.assertNotEqual(expected, untouched, 'the keys changed the screen')

    def test_shift_held_makes_enter_a_drag(self):
        self.Open('?board=drag.l50&mouse=none')
        actions = ActionChains(self.driver).key_down(Keys.SHIFT).pause(0.1)
        for key in [Keys.ENTER] + [Keys.ARROW_LEFT] * 4 + [Keys.ENTER]:
            actions.send_keys(key).pause(0.1)
        actions.key_up(Keys.SHIFT).pause(0.1).perform()
        script = 'shift 0x02\n' + ''.join(line + '\npasses 3\n' for line in
                                         ['key 0x1C 13'] + ['key 0x4B 0'] * 4 + ['key 0x1C 13'])
        self.assertScreen(self.Expected(script + 'shift 0\npasses 3\n', 'drag.l50',
                                        env={'LIFE50_MOUSE': 'none'}))

    def test_held_next_generation_shows_each_generation_in_a_frame_of_its_own(self):
        self.Open()
        for point in GLIDER:
            self.Click(point)
        self.Settle()
        # Each present notes the display frame it was drawn in and the field's cells, read
        # at their middles ('1' alive).
        self.driver.execute_script(
            'const middles = arguments[0];'
            'window.life50Frames = [];'
            'window.life50Fields = [];'
            'const draw = Module.life50Host.draw;'
            'Module.life50Host.draw = function(buffer, pointer, width, height) {'
            '    const pixels = new Uint8Array(buffer, pointer, width * height * 4);'
            '    window.life50Frames.push(document.timeline.currentTime);'
            '    window.life50Fields.push(middles.map(p => pixels[4 * p] === 255 ? 1 : 0).join(""));'
            '    const drawn = draw.apply(this, arguments);'
            '    window.life50Counters.push([document.getElementById("generation").textContent,'
            '                                document.getElementById("population").textContent,'
            '                                performance.now()]);'
            '    return drawn;'
            '};'
            'window.life50Counters = [];'
            # The program hides and shows the arrow around each drawing; the page restyles
            # the canvas only for a change the browser would show.
            'window.life50Restyles = 0;'
            'new MutationObserver(r => window.life50Restyles += r.length).observe('
            '    document.getElementById("screen"), {attributes: true});',
            [y * 640 + x for x, y in FIELD_MIDDLES])
        self.Click(NEXT_GENERATION, hold=2.5, after=0)
        self.Settle()
        self.assertEqual(self.driver.execute_script('return window.life50Restyles'), 0)
        frames = self.driver.execute_script('return window.life50Frames')
        fields = self.driver.execute_script('return window.life50Fields')
        self.assertGreater(len(frames), 10, 'held past half a second, generations follow')
        self.assertEqual(len(set(frames)), len(frames), 'two presents in one display frame')
        # The same generations one click each in life50-scripted: the presents are they, in
        # order, none skipped and none shown twice.
        script = ''.join(ClickScript(point) for point in GLIDER)
        for generation in range(len(fields)):
            shot = os.path.join(self.folder, f'generation{generation}.png')
            script += ClickScript(NEXT_GENERATION) + f'shot {shot}\n'
        self.assertEqual(self.Run(script).returncode, 0)
        expected = []
        for generation in range(len(fields)):
            pixels = ReadIndexedPng(os.path.join(self.folder, f'generation{generation}.png'))
            expected.append(''.join('1' if pixels[y * 640 + x] == 15 else '0'
                                    for x, y in FIELD_MIDDLES))
        self.assertTrue(all(a != b for a, b in zip(expected, expected[1:])),
                        'each generation differs from the one before')
        self.assertEqual(fields, expected)
        # The counters under the canvas follow the shown generations, at most twice a second
        # while they run: each time a generation already drawn, its number since the
        # start and its live cells (the field's middles are all its cells); the last one once
        # the run stops.
        counters = self.driver.execute_script('return window.life50Counters')
        shown = [(int(g), int(p)) for g, p, _ in counters]
        for drawn, (generation, population) in enumerate(shown, 1):
            self.assertLessEqual(generation, drawn)
            if generation > 0:
                self.assertEqual(population, fields[generation - 1].count('1'))
        changed = [ms for (before, _, _), (now, _, ms) in zip(counters, counters[1:]) if now != before]
        self.assertGreater(len(changed), 2, 'the counters move during the run')
        for earlier, later in zip(changed, changed[1:]):
            self.assertGreater(later - earlier, 490, 'at most two changes a second')
        self.assertEqual(self.driver.find_element('id', 'generation').text, str(len(fields)))
        self.assertEqual(self.driver.find_element('id', 'population').text,
                         str(fields[-1].count('1')))
        graph = self.driver.execute_script(
            'const g = document.getElementById("graph");'
            'const data = g.getContext("2d").getImageData(0, 0, g.width, g.height).data;'
            'let lit = 0; for (let i = 0; i < data.length; i += 4) lit += data[i + 1] > 0;'
            'return lit;')
        self.assertGreater(graph, len(fields), 'the graph has a bar a generation')

    def test_exit_writes_back_and_says_farewell(self):
        self.Open('?board=exit.l50')
        self.assertIsNone(self.Stored('exit.l50'))
        self.Click(Cell(5, 5))
        self.Click(EXIT)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script('return Module.life50Status') is not None)
        self.assertEqual(self.driver.execute_script('return Module.life50Status'), 0)
        farewell = self.Run(ClickScript(Cell(5, 5)) + ClickScript(EXIT), 'exit.l50')
        self.assertEqual(self.Console().splitlines(), farewell.stdout.splitlines())
        self.assertEqual(self.Console(), 'Uruchom mnie jeszcze kiedyś...')
        # Nothing was saved, so the board as it was loaded (none: empty) is written back.
        self.assertEqual(self.Stored('exit.l50'), [0] * 2704)
        # The window went away: the canvas is dark.
        self.assertEqual(self.Canvas(), bytes(640 * 480))

    def Reloaded(self):
        """Waits for the page to load anew after a marker was set on the old one."""
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script('return window.life50Marker === undefined'))

    def OpenFile(self, path):
        self.driver.find_element('id', 'open-file').send_keys(path)

    def Ended(self):
        """The program's exit status, once it has ended."""
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script('return Module.life50Status') is not None)
        return self.driver.execute_script('return Module.life50Status')

    def Put(self, name, data):
        """A board straight into the browser's storage, as the page keeps one."""
        self.assertTrue(self.driver.execute_async_script(
            'const [name, bytes, done] = arguments;'
            'life50Page.store.put(name, new Uint8Array(bytes)).then(done);', name, list(data)))

    def Board(self, cells):
        """The board file of a blank board with these field cells alive, from life50-scripted."""
        path = os.path.join(self.folder, 'cells.l50')
        if os.path.exists(path):
            os.remove(path)
        self.assertEqual(self.Run(''.join(ClickScript(p) for p in cells) + ClickScript(SAVE),
                                  path).returncode, 0)
        with open(path, 'rb') as f:
            return f.read()

    def Answer(self, accept):
        """Answers the page's question, which must come."""
        WebDriverWait(self.driver, 10).until(lambda d: self.AlertText() is not None)
        alert = self.driver.switch_to.alert
        text = alert.text
        alert.accept() if accept else alert.dismiss()
        return text

    def AlertText(self):
        try:
            return self.driver.switch_to.alert.text
        except NoAlertPresentException:
            return None

    def test_the_bare_address_starts_on_a_kept_board_and_names_it(self):
        self.Open()
        self.assertEqual(self.driver.find_element('id', 'board-name').text, 'board.l50')
        self.assertEqual(self.driver.title, 'life50 - board.l50')
        self.MoveTo(REST)
        # "Zapisz" is there: the screen of a run with a board file.
        self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n', 'board.l50'))
        # The board last used is the one the bare address comes back to.
        self.Open('?board=kept.l50')
        self.Open()
        self.assertEqual(self.driver.title, 'life50 - kept.l50')
        icon = self.driver.execute_async_script(
            'const done = arguments[0];'
            'fetch(document.querySelector("link[rel=icon]").href)'
            '    .then(r => r.text().then(t => done([r.status, r.headers.get("content-type"), t])));')
        self.assertEqual(icon[:2], [200, 'image/svg+xml'])
        self.assertIn('<svg', icon[2])
        help = self.driver.find_element('id', 'help').text
        for label in ['Kolejne pokolenie', 'Obrazek', 'Nowa Seria', 'Wyjscie do DOS-a', 'Zapisz']:
            self.assertIn(label, help)

    def test_the_name_is_the_first_argument_cut_to_79_characters(self):
        for query, name in [('a%20b.l50', 'a'), ('x.l50%00y.l50', 'x.l50'),
                            ('%09tab.l50', 'tab.l50'), ('n' * 60000, 'n' * 79)]:
            with self.subTest(name=name[:20]):
                self.Open('?board=' + query)
                self.assertEqual(self.driver.find_element('id', 'board-name').text, name)
                self.assertEqual(self.driver.title, 'life50 - ' + name)
                self.Click(SAVE)
                WebDriverWait(self.driver, 10).until(lambda d: self.Stored(name) is not None)
                self.assertEqual(self.Stored(name), [0] * 2704)

    def test_a_name_outside_the_board_folder_gets_the_missing_folder_error(self):
        # Natively the same save into a folder that does not exist.
        expected = self.Run(ClickScript(SAVE), 'no-folder/x.l50')
        self.assertEqual(expected.returncode, 3)
        for name in ['/dev/tty', 'no-folder/x.l50', '../x.l50', '/life50/x.l50']:
            with self.subTest(name=name):
                self.Open('?board=' + name)
                self.Click(SAVE)
                # A prompt from a device would stop the script here with an open dialog.
                self.assertEqual(self.Ended(), 3)
                self.assertEqual(self.Console().splitlines(), expected.stdout.splitlines())
        # The folder itself, or the one above it, is no file: the program's own refusal.
        for name in ['.', '..']:
            with self.subTest(name=name):
                native = self.Run('passes 2\n', name)
                self.assertNotEqual(native.returncode, 0)
                self.driver.get(self.address + 'index.html?board=' + name)
                self.assertEqual(self.Ended(), native.returncode)
                self.assertEqual(self.Console().splitlines(), native.stdout.splitlines())

    def FullStorage(self):
        """From the next page on, the origin's storage takes no more."""
        self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin',
                                    {'origin': self.origin, 'quotaSize': 1})
        # IndexedDB takes a new quota only once the origin's databases were let go for a while
        # (about 2 s in Chromium 156); until then it goes by the space it saw before.
        self.driver.get('about:blank')
        time.sleep(3)

    def BrokenStorage(self, storage):
        """From the next page on, IndexedDB refuses to open, or never answers (the page gives
        it up after 10 s)."""
        if storage == 'broken':
            self.Inject('indexedDB.open = () => { throw new DOMException("refused", "SecurityError"); };')
        else:
            self.Inject('indexedDB.open = () => ({});')

    def Inject(self, source):
        """A script run first on every page until the next Reset."""
        self.injected.append(self.driver.execute_cdp_cmd(
            'Page.addScriptToEvaluateOnNewDocument', {'source': source})['identifier'])

    def test_a_refused_write_fails_as_a_full_disk_and_offers_the_board(self):
        blinker, both = self.Board(BLINKER), self.Board(BLINKER + GLIDER)
        for storage, button, unstored in [('full', SAVE, both), ('full', EXIT, blinker),
                                          ('broken', SAVE, both), ('silent', SAVE, both)]:
            with self.subTest(storage=storage, button=button):
                self.Reset()
                self.Open('?board=kept.l50')
                self.Put('kept.l50', blinker)
                self.FullStorage() if storage == 'full' else self.BrokenStorage(storage)
                self.Open('?board=kept.l50')
                if storage == 'full':
                    self.assertEqual(bytes(self.Stored('kept.l50')), blinker)
                else:
                    self.assertIn('storage cannot be used', self.Console())
                painted = GLIDER if storage == 'full' else BLINKER + GLIDER
                for point in painted:
                    self.Click(point)
                self.Click(button)
                # A full disk natively: no file may grow past 0 bytes.
                native = self.Run(''.join(ClickScript(p) for p in painted) + ClickScript(button),
                                  'kept.l50', limit=0)
                self.assertEqual(native.returncode, 101)
                self.assertEqual(self.Ended(), 101)
                # The browser refuses the file as it is closed, the step a full disk may also
                # fail at natively: the same code, the close's address.
                close = {SAVE: '0130', EXIT: '0230'}[button]
                self.assertRegex(native.stdout.splitlines()[-1],
                                 '^Runtime error 101 at 0000:0' + close[1] + '[123]0[.]$')
                self.assertEqual(self.Console().splitlines()[-1],
                                 f'Runtime error 101 at 0000:{close}.')
                notice = self.driver.find_element('id', 'notice')
                self.assertIn('storage is full', notice.text)
                offered = self.driver.execute_async_script(
                    'const done = arguments[0];'
                    'fetch(document.getElementById("unstored").href)'
                    '    .then(r => r.arrayBuffer()).then(b => done(Array.from(new Uint8Array(b))));')
                self.assertEqual(bytes(offered), unstored)
                if storage == 'full':
                    self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin',
                                                {'origin': self.origin})
                    self.assertEqual(bytes(self.Stored('kept.l50')), blinker,
                                     'the stored board is as it was')

    def InView(self, element):
        return self.driver.execute_script(
            'const r = arguments[0].getBoundingClientRect();'
            'return r.height > 0 && r.top >= 0 && r.bottom <= innerHeight &&'
            '       r.left >= 0 && r.right <= document.documentElement.clientWidth;', element)

    def test_every_save_is_seen_and_a_failed_one_offers_its_board_in_view(self):
        # On a phone, where the panel is under the screen.
        self.Emulate(390, 844, 3, touch=True)
        self.Open('?board=seen.l50')
        self.Touch('touchStart', SAVE)
        self.Touch('touchEnd')
        notice = self.driver.find_element('id', 'notice')
        WebDriverWait(self.driver, 10).until(lambda d: notice.is_displayed())
        self.assertEqual(notice.text, 'seen.l50 is kept in this browser.')
        self.assertTrue(self.InView(notice))
        # A name that is no file of the folder: the save fails with the program's own report.
        native = self.Run(''.join(ClickScript(p) for p in GLIDER) + ClickScript(SAVE), 'no/x.l50')
        self.assertEqual(native.returncode, 3)
        self.Open('?board=a/b.l50')
        for point in GLIDER:
            self.Touch('touchStart', point)
            self.Touch('touchEnd')
        self.Touch('touchStart', SAVE)
        self.Touch('touchEnd')
        self.assertEqual(self.Ended(), 3)
        notice = self.driver.find_element('id', 'notice')
        WebDriverWait(self.driver, 10).until(lambda d: 'Runtime error 003' in notice.text)
        self.assertIn(native.stdout.splitlines()[-1].rstrip('.'), notice.text)
        self.assertIn('no file of the browser\'s board folder', notice.text)
        self.assertTrue(self.InView(notice), 'the report is in view')
        offered = self.driver.find_element('id', 'unstored')
        self.assertTrue(self.InView(offered))
        self.assertEqual(offered.get_attribute('download'), 'b.l50')
        got = self.driver.execute_async_script(
            'const done = arguments[0];'
            'fetch(document.getElementById("unstored").href)'
            '    .then(r => r.arrayBuffer()).then(b => done(Array.from(new Uint8Array(b))));')
        self.assertEqual(bytes(got), self.Board(GLIDER))

    def test_open_with_the_storage_full_says_so_and_keeps_the_stored_board(self):
        blinker, glider = self.Board(BLINKER), self.Board(GLIDER)
        path = os.path.join(self.folder, 'kept.l50')
        with open(path, 'wb') as f:
            f.write(glider)
        self.Open('?board=kept.l50')
        self.Put('kept.l50', blinker)
        self.FullStorage()
        self.Open('?board=kept.l50')
        address = self.driver.current_url
        self.OpenFile(path)
        self.Answer(True)  # yes, replace it: the storage still refuses
        WebDriverWait(self.driver, 10).until(lambda d: 'storage is full' in self.Console())
        self.assertEqual(self.driver.current_url, address)
        self.driver.execute_cdp_cmd('Storage.overrideQuotaForOrigin', {'origin': self.origin})
        self.assertEqual(bytes(self.Stored('kept.l50')), blinker)

    def test_open_and_drop_keep_a_board_file_under_its_own_name_and_download_gives_it_back(self):
        glider = os.path.join(self.folder, 'glider.l50')
        board = self.Board(GLIDER)
        with open(glider, 'wb') as f:
            f.write(board)
        for way in ['open', 'drop']:
            with self.subTest(way=way):
                self.Reset()
                self.Open('?board=other.l50')
                self.driver.execute_script('window.life50Marker = 1;')
                if way == 'open':
                    self.OpenFile(glider)
                else:
                    self.driver.execute_script(
                        'const files = new DataTransfer();'
                        'files.items.add(new File([new Uint8Array(arguments[0])], "glider.l50"));'
                        'document.body.dispatchEvent(new DragEvent("drop",'
                        '    {dataTransfer: files, bubbles: true, cancelable: true}));', list(board))
                self.Reloaded()
                self.assertIn('board=glider.l50', self.driver.current_url)
                self.Settle()
                self.MoveTo(REST)
                self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n', glider))
                self.assertEqual(bytes(self.Stored('glider.l50')), board)
        downloads = os.path.join(self.folder, 'downloads')
        os.mkdir(downloads)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': downloads})
        self.driver.find_element('id', 'download').click()
        saved = os.path.join(downloads, 'glider.l50')
        WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
        with open(saved, 'rb') as f:
            self.assertEqual(f.read(), board)

    def test_open_asks_before_replacing_a_kept_board_with_other_bytes(self):
        glider, blinker = self.Board(GLIDER), self.Board(BLINKER)
        path = os.path.join(self.folder, 'glider.l50')
        with open(path, 'wb') as f:
            f.write(glider)
        self.Open('?board=glider.l50')
        self.Put('glider.l50', blinker)
        # Cancel: everything stays as it was.
        address = self.driver.current_url
        self.OpenFile(path)
        self.assertIn('glider.l50', self.Answer(False))
        WebDriverWait(self.driver, 10).until(lambda d: 'nothing was changed' in self.Console())
        self.assertEqual(self.driver.current_url, address)
        self.assertEqual(bytes(self.Stored('glider.l50')), blinker)
        self.assertIsNone(self.Stored('glider-2.l50'))
        self.assertIsNone(self.driver.execute_script('return Module.life50Status'))
        # Yes: it is replaced. The same bytes again need no question.
        self.driver.execute_script('window.life50Marker = 1;')
        self.OpenFile(path)
        self.Answer(True)
        self.Reloaded()
        self.assertIn('board=glider.l50', self.driver.current_url)
        self.assertEqual(bytes(self.Stored('glider.l50')), glider)
        self.driver.execute_script('window.life50Marker = 1;')
        self.OpenFile(path)
        self.Reloaded()
        self.assertIsNone(self.AlertText())
        self.assertEqual(bytes(self.Stored('glider.l50')), glider)

    def test_open_refuses_a_file_that_is_no_board_and_changes_nothing(self):
        short = os.path.join(self.folder, 'opened.l50')
        with open(short, 'wb') as f:
            f.write(bytes(100))
        blinker = self.Board(BLINKER)
        self.Open('?board=opened.l50')
        self.Put('opened.l50', blinker)
        address = self.driver.current_url
        self.OpenFile(short)
        WebDriverWait(self.driver, 10).until(lambda d: 'nothing was changed' in self.Console())
        self.assertEqual(self.driver.current_url, address)
        self.assertEqual(bytes(self.Stored('opened.l50')), blinker)

    def Imported(self, name, data):
        """The board life50-board import makes of a pattern file on a new board."""
        pattern, board = os.path.join(self.folder, name), os.path.join(self.folder, 'made.l50')
        with open(pattern, 'wb') as f:
            f.write(data)
        if os.path.exists(board):
            os.remove(board)
        tool = os.path.join(os.path.dirname(SCRIPTED), 'life50-board')
        self.assertEqual(subprocess.run([tool, 'import', pattern, board]).returncode, 0)
        with open(board, 'rb') as f:
            return pattern, f.read()

    def Paste(self, text):
        self.driver.execute_script(
            'const data = new DataTransfer(); data.setData("text/plain", arguments[0]);'
            'document.body.dispatchEvent(new ClipboardEvent("paste",'
            '    {clipboardData: data, bubbles: true, cancelable: true}));', text)

    def test_patterns_in_every_format_become_the_board_import_makes(self):
        # A glider off centre and an R-pentomino with an origin, in each format import reads.
        rle = b'#C a glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n'
        cases = [('glider.rle', rle), ('glider.rle.gz', gzip.compress(rle)),
                 ('glider.cells', b'!Name: glider\n.O\n..O\nOOO\n'),
                 ('r.lif', b'#Life 1.05\n#P -1 -1\n.**\n**.\n.*.\n'),
                 ('r106.lif', b'#Life 1.06\n0 -1\n1 -1\n-1 0\n0 0\n0 1\n')]
        for name, data in cases:
            with self.subTest(name=name):
                self.Reset()
                path, board = self.Imported(name, data)
                self.Open('?board=other.l50')
                self.driver.execute_script('window.life50Marker = 1;')
                self.OpenFile(path)
                self.Reloaded()
                kept = name.split('.')[0] + '.l50'
                self.assertIn('board=' + kept, self.driver.current_url)
                self.assertEqual(bytes(self.Stored(kept)), board)
                self.Settle()
                self.MoveTo(REST)
                self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n',
                                                os.path.join(self.folder, 'made.l50')))
        # Pasted text is the same as a file.
        self.Reset()
        _, board = self.Imported('glider.rle', rle)
        self.Open('?board=other.l50')
        self.driver.execute_script('window.life50Marker = 1;')
        self.Paste(rle.decode())
        self.Reloaded()
        self.assertIn('board=pasted.l50', self.driver.current_url)
        self.assertEqual(bytes(self.Stored('pasted.l50')), board)

    def test_what_is_neither_board_nor_pattern_is_refused_and_changes_nothing(self):
        blinker = self.Board(BLINKER)
        damaged = gzip.compress(b'x = 3, y = 3\nbo$2bo$3o!\n')[:-12]
        for name, data in [('text.rle', b'x = 3, y = 3\nbo$2bo$3q!\n'), ('empty.rle', b'x = 1, y = 1\nb!\n'),
                           ('big.cells', b'O' * 51 + b'\n'), ('damaged.gz', damaged)]:
            with self.subTest(name=name):
                path = os.path.join(self.folder, name)
                with open(path, 'wb') as f:
                    f.write(data)
                self.Open('?board=kept.l50')
                self.Put('kept.l50', blinker)
                address = self.driver.current_url
                self.OpenFile(path)
                WebDriverWait(self.driver, 10).until(lambda d: 'nothing was changed' in self.Console())
                self.assertIn(name, self.Console())
                self.assertEqual(self.driver.current_url, address)
                self.assertEqual(self.driver.execute_script('return Module.life50Status'), None)
                stored = self.driver.execute_async_script(
                    'life50Page.store.all().then(b => arguments[0](b.map(k => k.name)))')
                self.assertEqual(stored, ['kept.l50'])
                self.assertEqual(bytes(self.Stored('kept.l50')), blinker)
        self.Paste('not a pattern at all')
        WebDriverWait(self.driver, 10).until(lambda d: 'pasted is neither' in self.Console())

    def test_share_makes_a_link_that_starts_any_browser_on_the_board_as_it_stands(self):
        glider = self.Board(GLIDER)
        for kept in [None, self.Board(BLINKER)]:
            with self.subTest(kept='nothing' if kept is None else 'other bytes under the name'):
                self.Reset()
                self.driver.execute_cdp_cmd('Browser.grantPermissions', {
                    'origin': self.origin,
                    'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite']})
                self.Open('?board=shared.l50')
                for point in GLIDER:
                    self.Click(point)
                self.driver.find_element('id', 'share').click()
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.find_element('id', 'link').get_attribute('value'))
                link = self.driver.find_element('id', 'link').get_attribute('value')
                self.assertEqual(self.driver.current_url, link, 'the link is in the address')
                WebDriverWait(self.driver, 10).until(
                    lambda d: 'copied' in d.find_element('id', 'notice').text)
                self.assertEqual(self.driver.execute_async_script(
                    'navigator.clipboard.readText().then(arguments[0])'), link)
                # Another browser: nothing kept, or a board of that name of its own.
                self.Reset()
                if kept is not None:
                    self.Open('?board=shared.l50')
                    self.Put('shared.l50', kept)
                self.driver.get(link)
                name = 'shared.l50' if kept is None else 'shared-2.l50'
                WebDriverWait(self.driver, 20).until(lambda d: 'board=' + name in d.current_url)
                self.Settle()
                self.assertEqual(bytes(self.Stored(name)), glider)
                if kept is not None:
                    self.assertEqual(bytes(self.Stored('shared.l50')), kept)
                self.MoveTo(REST)
                path = os.path.join(self.folder, 'glider.l50')
                with open(path, 'wb') as f:
                    f.write(glider)
                self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n', path))

    def test_a_damaged_link_says_so_and_starts_on_the_board_as_usual(self):
        self.driver.get(self.address + 'index.html#share=AAAA&name=x.l50')
        self.Settle()
        self.assertIn('The link holds no board', self.Console())
        self.assertIsNone(self.Stored('x.l50'))
        self.assertEqual(self.driver.title, 'life50 - board.l50')

    def Link(self, data, name):
        """A link holding data packed as Share packs a board; name as it stands in the link."""
        return (self.address + 'index.html#share=' + base64.urlsafe_b64encode(
            Packed(data, -15)).decode().rstrip('=') + '&name=' + name)

    def test_a_link_with_any_name_keeps_its_board_under_a_name_the_folder_can_hold(self):
        glider = self.Board(GLIDER)
        # The name as the link spells it, and the board's name it is kept under.
        for spelled, name in [('..', 'shared.l50'), ('.', 'shared.l50'), ('%2E%2E', 'shared.l50'),
                              ('%2e', 'shared.l50'), ('a%2Fb.l50', 'shared.l50'),
                              ('..%2F..%2Fx', 'shared.l50'), ('', 'shared.l50'),
                              ('%00', 'shared.l50'), ('%20%09', 'shared.l50'),
                              ('%ED%A0%80.l50', '\ufffd' * 3 + '.l50'), ('x.l50%20y', 'x.l50'),
                              ('n' * 300, 'n' * 79)]:
            with self.subTest(name=spelled):
                self.Reset()
                self.driver.get(self.Link(glider, spelled))
                WebDriverWait(self.driver, 20).until(lambda d: 'board=' in d.current_url)
                self.Settle()
                self.assertEqual(self.driver.find_element('id', 'board-name').text, name)
                self.assertEqual(bytes(self.Stored(name)), glider)
                # Every address of the site starts after it, with the board in the list.
                self.driver.get(self.address + 'index.html?board=other.l50')
                self.Settle()
                self.assertIn(name, self.Listed())
                self.assertIsNone(self.driver.execute_script('return Module.life50Status'))

    def test_a_link_that_unpacks_to_a_gigabyte_is_refused_in_bounded_memory(self):
        self.Inject(COUNT_UNPACKED)
        self.driver.get(self.Link(Gigabyte(-15), 'big.l50'))
        self.Settle()
        self.assertIn('holds more than a board file', self.Console())
        self.assertLess(self.driver.execute_script('return window.life50Unpacked'), 1 << 20)
        self.assertEqual(self.driver.title, 'life50 - board.l50')
        self.assertEqual(self.Listed(), [])

    def test_a_gzip_file_that_unpacks_past_the_limit_is_refused_in_bounded_memory(self):
        self.Inject(COUNT_UNPACKED)
        self.Open('?board=kept.l50')
        self.driver.execute_script(
            'const files = new DataTransfer();'
            'const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));'
            'files.items.add(new File([bytes], "bomb.rle.gz"));'
            'document.body.dispatchEvent(new DragEvent("drop",'
            '    {dataTransfer: files, bubbles: true, cancelable: true}));',
            base64.b64encode(Gigabyte(31)).decode())
        WebDriverWait(self.driver, 20).until(lambda d: 'nothing was changed' in self.Console())
        self.assertIn('bomb.rle.gz: unpacks to more than 4 MiB', self.Console())
        self.assertLess(self.driver.execute_script('return window.life50Unpacked'), 8 << 20)
        self.assertEqual(self.Listed(), [])

    def test_a_link_opened_in_a_tab_already_on_the_page_opens(self):
        glider = self.Board(GLIDER)
        self.Open('?board=start.l50')
        link = self.Link(glider, 'glider.l50')
        self.driver.execute_script('window.location.hash = arguments[0]', link.split('#', 1)[1])
        WebDriverWait(self.driver, 20).until(lambda d: 'board=glider.l50' in d.current_url)
        self.Settle()
        self.assertEqual(bytes(self.Stored('glider.l50')), glider)
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 5)
        # A damaged one says so; the program runs on.
        self.driver.execute_script('window.location.hash = "share=AAAA&name=x.l50"')
        WebDriverWait(self.driver, 10).until(lambda d: 'The link holds no board' in self.Console())
        self.assertIsNone(self.driver.execute_script('return Module.life50Status'))
        self.assertEqual(self.driver.execute_script(
            'return document.querySelectorAll("script[src$=\'life50.js\']").length'), 1)
        self.assertIsNone(self.Stored('x.l50'))

    def PutRecords(self, script):
        """Records written straight into the page's IndexedDB by script, which has files (the
        object store) and board (a board file's bytes)."""
        self.assertTrue(self.driver.execute_async_script(
            'const [board, done] = arguments;'
            'const open = indexedDB.open("/life50");'
            'open.onsuccess = () => {'
            '    const transaction = open.result.transaction("FILE_DATA", "readwrite");'
            '    const files = transaction.objectStore("FILE_DATA");'
            + script +
            '    transaction.oncomplete = () => done(true);'
            '    transaction.onabort = () => done(false);'
            '};', list(self.Board(BLINKER))))

    def test_a_kept_record_that_cannot_be_a_file_is_set_aside_and_the_rest_still_open(self):
        self.Open('?board=kept.l50')
        self.Put('kept.l50', self.Board(GLIDER))
        file = 'c => ({timestamp: new Date(), mode: 33206, contents: c})'
        self.PutRecords(
            f'const file = {file};'
            'for (const name of ["..", ".", "", "a b.l50", "tab\\t.l50", "\\ud800.l50"])'
            '    files.put(file(new Uint8Array(board)), "/life50/" + name);'
            'files.put(file(12345), "/life50/number.l50");'
            'files.put(file("text"), "/life50/text.l50");'
            'files.put(null, "/life50/null.l50");'
            'files.put(file(new Uint8Array(2 << 20)), "/life50/huge.l50");'
            'files.put({timestamp: new Date(), mode: 16877}, "/life50/folder");'
            'files.put(file(new Uint8Array(board)), "/elsewhere/x.l50");')
        self.Open('?board=kept.l50')
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 5)
        rescued = ['set-aside.l50'] + [f'set-aside-{n}.l50' for n in range(2, 7)]
        self.assertEqual(self.Listed(), ['kept.l50'] + sorted(rescued))
        for name in rescued:
            self.assertEqual(sum(self.Stored(name)), len(BLINKER))
        console = self.Console()
        self.assertEqual(console.count('cannot be a file here: it is kept as set-aside'), 6)
        self.assertEqual(console.count('holds no board file'), 4)
        for name in ['number.l50', 'text.l50', 'null.l50', 'huge.l50']:
            self.assertIn(name, console)
        # Set aside for good: the next start has nothing to say and the same boards.
        self.Open('?board=set-aside-3.l50')
        self.assertEqual(self.Console(), '')
        self.assertEqual(self.Listed(), ['kept.l50'] + sorted(rescued))
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 3)
        kept = self.driver.execute_async_script(
            'const done = arguments[0];'
            'const open = indexedDB.open("/life50");'
            'open.onsuccess = () => {'
            '    const all = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();'
            '    all.onsuccess = () => done(all.result);'
            '};')
        for name in ['number.l50', 'text.l50', 'null.l50', 'huge.l50']:
            self.assertIn('/life50.set-aside/life50/' + name, kept)
        self.assertIn('/life50/folder', kept)
        self.assertIn('/elsewhere/x.l50', kept)

    def Touch(self, kind, *points, page=()):
        """A DevTools touch event with these fingers (surface pixels, then page points) down."""
        fingers = [{'x': x, 'y': y, 'id': i} for i, (x, y) in
                   enumerate([self.Viewport(point, exact=True) for point in points] + list(page))]
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                    {'type': kind, 'touchPoints': fingers})
        time.sleep(0.1)

    def test_a_finger_is_the_left_button_and_two_erase(self):
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                    {'enabled': True, 'maxTouchPoints': 2})
        self.addCleanup(self.driver.execute_cdp_cmd, 'Emulation.setTouchEmulationEnabled',
                        {'enabled': False})
        self.Open('?board=touch.l50')
        address = self.driver.current_url
        script = ''
        # A tap paints one cell.
        self.Touch('touchStart', Cell(5, 5))
        self.Touch('touchEnd')
        script += ClickScript(Cell(5, 5))
        # A vertical drag paints the cells it rests on, a horizontal one too, and neither
        # scrolls the page nor leaves it.
        down = [Cell(8, row) for row in range(3, 9)]
        across = [Cell(column, 12) for column in range(3, 12)]
        for line in [down, across]:
            self.Touch('touchStart', line[0])
            for point in line[1:]:
                self.Touch('touchMove', point)
            self.Touch('touchEnd')
            script += ''.join(f'mouse {x} {y} 1\npasses 2\n' for x, y in line)
            script += f'mouse {line[-1][0]} {line[-1][1]} 0\npasses 2\n'
        self.assertEqual(self.driver.current_url, address)
        self.assertEqual(self.driver.execute_script('return [window.scrollX, window.scrollY]'),
                         [0, 0])
        # A second finger makes it the right button: the cell under the first is erased, with
        # the second finger on the screen or anywhere on the page (on the help under it).
        help = self.driver.find_element('id', 'help').rect
        anywhere = (help['x'] + help['width'] / 2, help['y'] + 10)
        for (x, y), second in [(Cell(8, 5), {'points': [Cell(30, 40)]}),
                               (Cell(8, 6), {'page': [anywhere]})]:
            self.Touch('touchStart', (x, y))
            self.Touch('touchStart', (x, y), *second.get('points', []), page=second.get('page', ()))
            self.Touch('touchEnd')
            script += f'mouse {x} {y} 1\npasses 2\nmouse {x} {y} 2\npasses 2\nmouse {x} {y} 0\npasses 2\n'
        self.assertScreen(self.Expected(script, 'touch.l50'))
        self.assertEqual(self.driver.find_element('id', 'population').text, str(1 + 6 + 9 - 2))
        # A finger held on "Kolejne pokolenie" runs generations.
        self.Touch('touchStart', NEXT_GENERATION)
        time.sleep(1.5)
        self.Touch('touchEnd')
        self.assertGreater(int(self.driver.find_element('id', 'generation').text), 10)
        self.assertIn('two fingers', self.driver.find_element('id', 'help').text)

    def Emulate(self, width, height, ratio, touch=False):
        """The next pages as a device of this size and device-pixel ratio shows them."""
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': width < 640})
        self.addCleanup(self.driver.execute_cdp_cmd, 'Emulation.clearDeviceMetricsOverride', {})
        if touch:
            self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                        {'enabled': True, 'maxTouchPoints': 2})
            self.addCleanup(self.driver.execute_cdp_cmd, 'Emulation.setTouchEmulationEnabled',
                            {'enabled': False})

    def test_the_screen_fits_the_viewport(self):
        # Width x height x device-pixel ratio, whole scales asked for, the panel beside, and the
        # screen's width in CSS pixels where it is fixed (a phone's width, a whole scale).
        for width, height, ratio, whole, beside, screen in [
                (1400, 1200, 1, False, True, None), (1000, 900, 1, False, False, 'room'),
                (2000, 1100, 1, False, True, None), (1400, 1200, 1, True, True, 640),
                (1800, 1200, 1.5, True, True, 1280), (390, 844, 3, False, False, 390),
                (390, 844, 2.625, False, False, 1023 / 2.625), (844, 390, 3, False, False, 520)]:
            with self.subTest(viewport=f'{width}x{height}@{ratio}', whole=whole):
                self.Emulate(width, height, ratio)
                self.driver.get(self.address + 'index.html')
                self.driver.execute_script('localStorage.setItem("life50-whole-pixels", arguments[0])',
                                           '1' if whole else '0')
                self.driver.refresh()
                self.Settle()
                shown = self.Shown()
                self.assertEqual(shown['rendering'], 'pixelated')
                self.assertEqual(shown['sideways'], 0, 'no sideways scroll')
                self.assertGreaterEqual(shown['left'], 0)
                self.assertLessEqual(shown['top'] + shown['height'], shown['inner'] + 0.01,
                                     'the whole screen is in view')
                # Whole device pixels, four by three.
                for side in ['width', 'height']:
                    self.assertAlmostEqual(shown[side] * ratio, round(shown[side] * ratio), delta=0.1)
                self.assertAlmostEqual(shown['height'] * 4, shown['width'] * 3, delta=4 / ratio)
                panel = self.driver.find_element('id', 'panel').rect
                if beside:
                    self.assertGreaterEqual(panel['x'], shown['left'] + shown['width'])
                    self.assertLessEqual(panel['x'] + panel['width'], shown['room'] + 0.01)
                else:
                    self.assertGreaterEqual(panel['y'], shown['top'] + shown['height'] - 0.01)
                if screen == 'room':
                    self.assertEqual(shown['width'], shown['room'])
                elif screen is not None:
                    self.assertAlmostEqual(shown['width'], screen, delta=0.05)
                else:
                    # No whole scale asked for: the screen fills the room beside the panel, or
                    # the page's height, to a device pixel.
                    self.assertTrue(shown['height'] >= shown['inner'] - 1 or
                                    shown['left'] + shown['width'] >= panel['x'] - 13, shown)
        # The choice on the page, kept between visits.
        self.Emulate(1400, 1200, 1)
        self.driver.execute_script('localStorage.removeItem("life50-whole-pixels")')
        self.Open()
        self.assertGreater(self.Shown()['width'], 900)
        self.driver.find_element('id', 'whole').click()
        self.assertEqual(self.Shown()['width'], 640)
        self.driver.refresh()
        self.Settle()
        self.assertEqual(self.Shown()['width'], 640)
        self.assertTrue(self.driver.find_element('id', 'whole').is_selected())
        self.driver.execute_script('localStorage.removeItem("life50-whole-pixels")')

    def test_on_a_laptop_the_screen_fills_the_height_with_the_controls_in_view(self):
        self.Open('?board=other.l50')
        for name in ['a.l50', 'b.l50', 'c.l50']:
            self.Put(name, bytes(2704))
        for width, height in [(1366, 768), (1400, 1057), (1920, 937)]:
            with self.subTest(viewport=f'{width}x{height}'):
                self.Emulate(width, height, 1)
                self.Open('?board=a.l50')
                shown = self.Shown()
                self.assertEqual([shown['sideways'], shown['down']], [0, 0], 'no scroll')
                # Far more than a third of the width: the height, or the room beside the panel.
                self.assertGreater(shown['width'], 900)
                for part in ['counters', 'buttons', 'help', 'examples', 'boards']:
                    self.assertTrue(self.InView(self.driver.find_element('id', part)), part)
                self.assertEqual(len(self.Listed()), 3)
                panel = self.driver.find_element('id', 'panel').rect
                self.assertGreaterEqual(panel['x'], shown['left'] + shown['width'])

    def test_a_page_visited_once_starts_offline(self):
        # A server of its own (another origin), stopped after the visit, and the network
        # emulated offline: what starts comes from the page's own kept files.
        server = subprocess.Popen(
            ['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'), WEB, '--port', '0'],
            stdout=subprocess.PIPE, text=True)
        address = server.stdout.readline().split()[-1]
        stopped = [False]
        def Stop():
            if not stopped[0]:
                StopServer(server)
                stopped[0] = True
        self.addCleanup(Stop)
        self.addCleanup(self.driver.execute_cdp_cmd, 'Storage.clearDataForOrigin',
                        {'origin': address.rstrip('/'), 'storageTypes': 'all'})
        self.driver.get(address + 'index.html?board=away.l50')
        self.Settle()
        self.assertTrue(self.driver.execute_async_script(
            'const done = arguments[0];'
            'navigator.serviceWorker.ready.then(r => r.active.state === "activated" ? done(true) :'
            '    r.active.addEventListener("statechange", () => done(true)));'))
        manifest = self.driver.execute_async_script(
            'const done = arguments[0];'
            'fetch(document.querySelector("link[rel=manifest]").href).then(r => r.json()).then(done);')
        self.assertEqual(manifest['start_url'], 'index.html')
        self.assertEqual([icon['src'] for icon in manifest['icons']], ['icon-184.png', 'icon-552.png'])
        # Installable: the browser finds nothing missing (an icon it takes, the worker).
        self.assertEqual(self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {}),
                         {'installabilityErrors': []})
        self.Click(Cell(5, 5))
        self.Click(SAVE)
        WebDriverWait(self.driver, 10).until(lambda d: self.Stored('away.l50') is not None)
        Stop()
        self.driver.execute_cdp_cmd('Network.enable', {})
        self.driver.execute_cdp_cmd('Network.emulateNetworkConditions', {
            'offline': True, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        self.addCleanup(self.driver.execute_cdp_cmd, 'Network.emulateNetworkConditions', {
            'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1})
        self.driver.get(address + 'index.html?board=away.l50')
        self.Settle()
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 1)
        self.assertEqual(self.driver.find_element('id', 'board-name').text, 'away.l50')

    def test_opened_from_a_file_the_page_says_to_serve_it(self):
        self.driver.get('file://' + os.path.join(WEB, 'index.html'))
        notice = self.driver.find_element('id', 'notice')
        WebDriverWait(self.driver, 10).until(lambda d: notice.is_displayed())
        self.assertIn('must be served', notice.text)
        self.assertIn('./run --web', notice.text)
        self.assertTrue(self.InView(notice))

    def test_a_tap_on_a_phone_sets_the_cell_under_the_finger(self):
        # Random points inside 24 cells, a device pixel in from the edges of where a click paints
        # (a cell's interior but its first row and column, whose up-left neighbour is the grid),
        # at two device-pixel ratios where a surface pixel is a fraction of a CSS pixel.
        pick = random.Random(29)
        for ratio in [3, 2.625]:
            with self.subTest(ratio=ratio):
                self.Reset()
                self.Emulate(390, 844, ratio, touch=True)
                self.Open('?board=phone.l50')
                shown = self.Shown()
                self.assertAlmostEqual(shown['width'], 390, delta=1)
                scale = shown['width'] / 640
                cells = pick.sample([(c, r) for c in range(1, 51) for r in range(1, 51)], 24)
                for column, row in cells:
                    inside = 1 / ratio  # CSS pixels: one device pixel
                    x, y = (pick.uniform(shown[side] + (9 * k + 2) * scale + inside,
                                         shown[side] + (9 * k + 9) * scale - inside)
                            for side, k in [('left', column), ('top', row)])
                    self.Touch('touchStart', page=[(x, y)])
                    self.Touch('touchEnd')
                self.Settle()
                board = self.driver.execute_script(
                    'const at = Module._Life50BoardBytes();'
                    'return Array.from(Module.HEAPU8.slice(at, at + 2704));')
                expected = self.Board([Cell(c, r) for c, r in cells])
                self.assertEqual(bytes(board), expected)

    def test_a_tap_leaves_the_picture_view(self):
        self.Emulate(390, 844, 3, touch=True)
        self.Open('?board=picture.l50')
        script = ''
        for point in GLIDER:
            self.Touch('touchStart', point)
            self.Touch('touchEnd')
            script += ClickScript(point)
        self.Touch('touchStart', PICTURE)
        self.Touch('touchEnd')
        picture = self.Expected(script + f'mouse {PICTURE[0]} {PICTURE[1]} 1\npasses 1\n'
                                f'mouse {PICTURE[0]} {PICTURE[1]} 0\n', 'picture.l50')
        self.assertScreen(picture)
        # The tap is the key (Space), anywhere on the screen: it paints nothing.
        self.Touch('touchStart', Cell(30, 30))
        self.Touch('touchEnd')
        after = self.Expected(script + ClickScript(PICTURE) + 'key 0x39 32\npasses 2\n',
                              'picture.l50')
        self.assertScreen(after)
        self.assertNotEqual(picture, after)
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 5)
        # Back on the editing screen a tap paints again.
        self.Touch('touchStart', Cell(30, 30))
        self.Touch('touchEnd')
        self.Settle()
        self.assertEqual(self.driver.execute_script('return Module._Life50Population()'), 6)

    def Listed(self):
        """The names in #boards, once the list has them."""
        return [item.get_attribute('data-name')
                for item in self.driver.find_elements('css selector', '#boards li')]

    def test_the_boards_list_opens_downloads_and_deletes(self):
        glider, blinker = self.Board(GLIDER), self.Board(BLINKER)
        self.Open('?board=other.l50')
        self.Put('glider.l50', glider)
        self.Put('blinker.l50', blinker)
        self.Open('?board=other.l50')
        self.assertEqual(self.Listed(), ['blinker.l50', 'glider.l50'])
        item = '#boards li[data-name="{}"] .{}'
        downloads = os.path.join(self.folder, 'downloads')
        os.mkdir(downloads)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': downloads})
        self.driver.find_element('css selector', item.format('glider.l50', 'download')).click()
        saved = os.path.join(downloads, 'glider.l50')
        WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
        with open(saved, 'rb') as f:
            self.assertEqual(f.read(), glider)
        # RLE: the field as life50-board export writes it.
        self.driver.find_element('css selector', item.format('glider.l50', 'rle')).click()
        saved = os.path.join(downloads, 'glider.rle')
        WebDriverWait(self.driver, 10).until(lambda d: os.path.exists(saved))
        board = os.path.join(self.folder, 'glider.l50')
        with open(board, 'wb') as f:
            f.write(glider)
        exported = subprocess.run([os.path.join(os.path.dirname(SCRIPTED), 'life50-board'), 'export',
                                   board], check=True, stdout=subprocess.PIPE).stdout
        self.assertIn(b'$8b3o!', exported)
        with open(saved, 'rb') as f:
            self.assertEqual(f.read(), exported)
        # Delete asks: no keeps the board, yes takes it from storage and from the list.
        for accept in [False, True]:
            self.driver.find_element('css selector', item.format('blinker.l50', 'delete')).click()
            self.assertIn('blinker.l50', self.Answer(accept))
            time.sleep(0.5)
            self.assertEqual(self.Stored('blinker.l50') is None, accept)
        WebDriverWait(self.driver, 10).until(lambda d: self.Listed() == ['glider.l50'])
        self.driver.find_element('css selector', item.format('glider.l50', 'open')).click()
        WebDriverWait(self.driver, 10).until(lambda d: 'board=glider.l50' in d.current_url)
        self.Settle()
        self.MoveTo(REST)
        with open(os.path.join(self.folder, 'glider.l50'), 'wb') as f:
            f.write(glider)
        self.assertScreen(self.Expected(f'mouse {REST[0]} {REST[1]}\npasses 2\n',
                                        os.path.join(self.folder, 'glider.l50')))

    def test_an_example_opens_as_a_board_of_its_own(self):
        self.Open('?board=other.l50')
        for name in EXAMPLES:
            with self.subTest(name=name):
                _, board = self.Imported(name, open(os.path.join(WEB, 'examples', name), 'rb').read())
                self.driver.execute_script('window.life50Marker = 1;')
                self.driver.find_element('css selector', f'#examples a[href="examples/{name}"]').click()
                self.Reloaded()
                kept = name.replace('.rle', '.l50')
                self.assertIn('board=' + kept, self.driver.current_url)
                self.Settle()
                self.assertEqual(bytes(self.Stored(kept)), board)

    def test_a_short_board_file_stops_with_the_run_time_error(self):
        short = os.path.join(self.folder, 'short.l50')
        with open(short, 'wb') as f:
            f.write(bytes(100))
        self.Open('?board=other.l50')
        self.Put('short.l50', bytes(100))
        self.driver.get(self.address + 'index.html?board=short.l50')
        scripted = self.Run('', short)
        self.assertEqual(self.Ended(), scripted.returncode)
        self.assertEqual(self.Console().splitlines(), scripted.stdout.splitlines())
        self.assertRegex(self.Console(), r'^Runtime error 100 at ')


class Site(unittest.TestCase):
    """The site folder and the development server, without a browser."""

    def Serve(self, *options):
        server = subprocess.Popen(
            ['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'), WEB, '--port', '0',
             *options], stdout=subprocess.PIPE, text=True)
        self.addCleanup(StopServer, server)
        return server.stdout.readline().split()[-1]

    def Get(self, address):
        try:
            with urllib.request.urlopen(address, timeout=10) as answer:
                return answer.status, answer.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def test_the_site_holds_the_pages_files_only(self):
        files = sorted(os.path.relpath(os.path.join(folder, name), WEB)
                       for folder, _, names in os.walk(WEB) for name in names)
        self.assertEqual(files, sorted(SITE_FILES))

    def test_the_server_serves_the_site_on_127_0_0_1_and_lists_no_folder(self):
        address = self.Serve()
        self.assertRegex(address, r'^http://127\.0\.0\.1:[0-9]+/$')
        status, body = self.Get(address)
        self.assertEqual(status, 200)
        self.assertIn(b'<canvas id="screen"', body)
        for path in ['examples/', 'CMakeCache.txt', '../CMakeCache.txt', '%2e%2e/CMakeCache.txt']:
            with self.subTest(path=path):
                status, body = self.Get(address + path)
                self.assertEqual(status, 404)
                self.assertNotIn(b'CMakeCache', body)
        self.assertEqual(self.Get(address + 'life50.wasm')[0], 200)

    def test_each_example_does_what_the_page_says(self):
        tool = os.path.join(os.path.dirname(SCRIPTED), 'life50-board')
        page = open(os.path.join(WEB, 'index.html')).read()
        with tempfile.TemporaryDirectory() as folder:
            for name, fate in EXAMPLES.items():
                with self.subTest(name=name):
                    board = os.path.join(folder, name + '.l50')
                    subprocess.run([tool, 'import', os.path.join(WEB, 'examples', name), board],
                                   check=True, stdout=subprocess.DEVNULL)
                    said = subprocess.run([tool, 'fate', board], check=True, text=True,
                                          stdout=subprocess.PIPE).stdout
                    self.assertEqual(said.splitlines()[0], fate)
                    self.assertIn(f'href="examples/{name}"', page)

    def test_each_file_is_sent_gzipped_to_a_browser_that_takes_it(self):
        address = self.Serve()
        for name in SITE_PAGES:
            with self.subTest(name=name):
                with open(os.path.join(WEB, name), 'rb') as f:
                    plain = f.read()
                with open(os.path.join(WEB, name + '.gz'), 'rb') as f:
                    self.assertEqual(gzip.decompress(f.read()), plain)
                asked = urllib.request.Request(address + name, headers={'Accept-Encoding': 'gzip'})
                with urllib.request.urlopen(asked, timeout=10) as answer:
                    self.assertEqual(answer.headers['Content-Encoding'], 'gzip')
                    self.assertNotIn('gzip', answer.headers['Content-Type'])
                    self.assertEqual(gzip.decompress(answer.read()), plain)
                with urllib.request.urlopen(address + name, timeout=10) as answer:
                    self.assertIsNone(answer.headers['Content-Encoding'])
                    self.assertEqual(answer.read(), plain)

    def test_the_server_takes_another_address_when_asked(self):
        address = self.Serve('--address', '127.0.0.2')
        self.assertRegex(address, r'^http://127\.0\.0\.2:[0-9]+/$')
        self.assertEqual(self.Get(address + 'index.html')[0], 200)
        port = address.rstrip('/').rsplit(':', 1)[1]
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(f'http://127.0.0.1:{port}/', timeout=5)


# Every file of the site folder: the page, its icon, the program twice.
# The examples and what life50-board fate says of each.
EXAMPLES = {'pair.rle': 'period 2 after 0 generations', 'pairs.rle': 'period 2 after 2 generations',
            'scatter.rle': 'period 2 after 3 generations',
            'growth.rle': 'no cycle within 1000000 generations'}
SITE_PAGES = ['index.html', 'inputs.js', 'page.js', 'page.css', 'icon.svg', 'icon-184.png',
              'icon-552.png', 'manifest.webmanifest',
              'sw.js', 'life50.js', 'life50.wasm'] + ['examples/' + name for name in EXAMPLES]
SITE_FILES = SITE_PAGES + [name + '.gz' for name in SITE_PAGES]


if __name__ == '__main__':
    WEB, SCRIPTED = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
