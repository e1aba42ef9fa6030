#!/usr/bin/python3
# measure-web.py -- the page in headless Chromium: its files' size, the time to the first frame,
# processor use at rest and with generations held, presents a second, and the held run against
# its floor (bench/floor.html: a new 640 x 480 image put each frame, at the screen's size, in a
# second browser measured over the same seconds)
# Usage: bench/measure-web.py SITE-FOLDER [SECONDS-A-PHASE [TURNS]]  (build/web/site)
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf('SC_CLK_TCK')


def Descendants(root):
    """The process and all below it, from /proc."""
    children = {}
    for entry in os.listdir('/proc'):
        if not entry.isdigit():
            continue
        try:
            with open(f'/proc/{entry}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def CpuSeconds(root):
    """utime + stime of the browser's processes, in seconds."""
    total = 0
    for pid in Descendants(root):
        try:
            with open(f'/proc/{pid}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / TICKS


def MainThreadSeconds(driver):
    metrics = driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']
    return next(m['value'] for m in metrics if m['name'] == 'TaskDuration')


class Browser:
    """Headless Chromium under its own ChromeDriver: the processes below it are its own."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix='life50-measure-')
        options = webdriver.ChromeOptions()
        for argument in ['--headless=new', '--no-sandbox', '--window-size=1400,1200',
                         '--force-device-scale-factor=1', '--user-data-dir=' + self.profile]:
            options.add_argument(argument)
        service = Service('/usr/bin/chromedriver')
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd('Performance.enable', {})
        self.root = service.process.pid

    def Reading(self, presents):
        return (CpuSeconds(self.root), MainThreadSeconds(self.driver),
                self.driver.execute_script('return ' + presents))

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


def Phases(seconds, *watched):
    """Each (browser, presents) watched over the same seconds: processor % of a core, main
    thread %, presents a second."""
    before, start = [browser.Reading(presents) for browser, presents in watched], time.time()
    time.sleep(seconds)
    wall = time.time() - start
    after = [browser.Reading(presents) for browser, presents in watched]
    return [((b[0] - a[0]) / wall * 100, (b[1] - a[1]) / wall * 100, (b[2] - a[2]) / wall)
            for a, b in zip(before, after)]


def Press(driver, address):
    """"Kolejne" held on the growth example; the screen's size."""
    # The growth example never settles: every generation changes the field, as a busy board's
    # do. Opened, it is kept as growth.l50 and the page starts again on it.
    driver.get(address + 'index.html?board=measure.l50')
    while not driver.execute_script('return Module.life50Host.presents > 0'):
        time.sleep(0.01)
    driver.find_element('css selector', '#examples a[href="examples/growth.rle"]').click()
    while 'board=growth.l50' not in driver.current_url:
        time.sleep(0.01)
    while not driver.execute_script('return window.Module && Module.life50Host.presents > 0'):
        time.sleep(0.01)
    time.sleep(1)
    rect = driver.execute_script(
        'const r = document.getElementById("screen").getBoundingClientRect();'
        'return [r.left, r.top, r.width / 640, r.width, r.height];')
    x, y = int(rect[0] + 550 * rect[2]) + 1, int(rect[1] + 35 * rect[2]) + 1
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.move_to_location(x, y)
    actions.w3c_actions.pointer_action.pointer_down()
    actions.perform()
    return rect[3:]


def Release(driver):
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.pointer_up()
    actions.perform()


def main():
    web, seconds = os.path.abspath(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 10
    turns = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    # Every file of the site; a first visit loads the page and the program.
    total = packed = 0
    for folder, _, names in sorted(os.walk(web)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                data = f.read()
            size, small = len(data), len(gzip.compress(data, 9))
            print(f'{os.path.relpath(path, web):20} {size:7} bytes, {small:6} gzipped')
            if not name.endswith('.gz') and os.path.dirname(path) == web:
                total, packed = total + size, packed + small
    print(f'a first visit {total} bytes, {packed} gzipped')
    server = subprocess.Popen(['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'),
                               web, '--port', '0'], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split()[-1]
    # The floor page from a folder of its own.
    floors = tempfile.mkdtemp(prefix='life50-floor-')
    shutil.copy(os.path.join(TOP, 'bench', 'floor.html'), floors)
    floor_server = subprocess.Popen(['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'),
                                     floors, '--port', '0'], stdout=subprocess.PIPE, text=True)
    floor = floor_server.stdout.readline().split()[-1]
    page, floor_page = Browser(), Browser()
    driver = page.driver
    try:
        for run in range(3):
            driver.get(address + 'index.html?board=measure.l50')
            while not driver.execute_script('return Module.life50Host.presents > 0'):
                time.sleep(0.01)
            first = driver.execute_script('return Module.life50Host.firstPresent')
            print(f'first frame: {first:.0f} ms after the page was asked for (load {run + 1})')
        time.sleep(1)
        [(cpu, main, rate)] = Phases(seconds, (page, 'Module.life50Host.presents'))
        print(f'at rest: {cpu:.1f} % of a core (all browser processes), main thread {main:.1f} %,'
              f' {rate:.1f} presents/s')
        # The held run and its floor at the same time, each in a browser of its own: a shared
        # machine's speed drifts by a third from one phase to the next, and both see the same.
        ratios = []
        for turn in range(turns):
            size = Press(driver, address)
            floor_page.driver.get(floor + f'floor.html?width={size[0]:.0f}&height={size[1]:.0f}')
            time.sleep(1)
            generations = driver.execute_script('return Module._Life50Generations()')
            (cpu, main, rate), (low, low_main, low_rate) = Phases(
                seconds, (page, 'Module.life50Host.presents'), (floor_page, 'window.floorPresents'))
            generations = (driver.execute_script('return Module._Life50Generations()') -
                           generations) / seconds
            population = driver.execute_script('return Module._Life50Population()')
            Release(driver)
            print(f'generations held: {cpu:.1f} % of a core (all browser processes), main thread'
                  f' {main:.1f} %, {rate:.1f} presents/s, {generations:.1f} generations/s'
                  f' (screen {size[0]:.0f} x {size[1]:.0f}, {population} cells alive at the end)')
            print(f'floor: {low:.1f} % of a core, main thread {low_main:.1f} %,'
                  f' {low_rate:.1f} images/s; held / floor = {cpu / low:.2f}')
            ratios.append(cpu / low)
        print(f'held / floor over {turns} turns: median {statistics.median(ratios):.2f}'
              f' ({min(ratios):.2f}-{max(ratios):.2f})')
    finally:
        page.quit()
        floor_page.quit()
        for running in [server, floor_server]:
            running.terminate()
            running.wait()
        shutil.rmtree(floors, ignore_errors=True)


if __name__ == '__main__':
    main()
