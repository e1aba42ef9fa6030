#!/usr/bin/python3
# measure-web.py -- the page in headless Chromium: its files' size, the time to the first frame,
# processor use at rest and with generations held, presents a second, and the held run against
# its floor (bench/floor.html: a new 640 x 480 image put each frame, at the screen's size)
# Usage: bench/measure-web.py SITE-FOLDER [SECONDS-A-PHASE]  (build/web/site)
import gzip
import os
import shutil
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


def Phase(driver, root, seconds, presents='Module.life50Host.presents'):
    cpu, main = CpuSeconds(root), MainThreadSeconds(driver)
    shown, start = driver.execute_script('return ' + presents), time.time()
    time.sleep(seconds)
    wall = time.time() - start
    return ((CpuSeconds(root) - cpu) / wall * 100, (MainThreadSeconds(driver) - main) / wall * 100,
            (driver.execute_script('return ' + presents) - shown) / wall)


def Held(driver, root, address, seconds):
    """Generations held on "Kolejne" for seconds: processor, main thread, presents a second,
    generations a second, and the screen's size."""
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
    time.sleep(1)
    generations = driver.execute_script('return Module._Life50Generations()')
    cpu, main, rate = Phase(driver, root, seconds)
    generations = (driver.execute_script('return Module._Life50Generations()') - generations) / seconds
    population = driver.execute_script('return Module._Life50Population()')
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.pointer_up()
    actions.perform()
    return cpu, main, rate, generations, rect[3:], population


def Floor(driver, root, floor, size, seconds):
    driver.get(floor + f'floor.html?width={size[0]}&height={size[1]}')
    time.sleep(1)
    return Phase(driver, root, seconds, 'window.floorPresents')


def main():
    web, seconds = os.path.abspath(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 10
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
    profile = tempfile.mkdtemp(prefix='life50-measure-')
    options = webdriver.ChromeOptions()
    for argument in ['--headless=new', '--no-sandbox', '--window-size=1400,1200',
                     '--force-device-scale-factor=1', '--user-data-dir=' + profile]:
        options.add_argument(argument)
    service = Service('/usr/bin/chromedriver')
    driver = webdriver.Chrome(service=service, options=options)
    try:
        driver.execute_cdp_cmd('Performance.enable', {})
        for run in range(3):
            driver.get(address + 'index.html?board=measure.l50')
            while not driver.execute_script('return Module.life50Host.presents > 0'):
                time.sleep(0.01)
            first = driver.execute_script('return Module.life50Host.firstPresent')
            print(f'first frame: {first:.0f} ms after the page was asked for (load {run + 1})')
        time.sleep(1)
        root = service.process.pid
        cpu, main, rate = Phase(driver, root, seconds)
        print(f'at rest: {cpu:.1f} % of a core (all browser processes), main thread {main:.1f} %,'
              f' {rate:.1f} presents/s')
        # The held run and its floor, in turns, twice.
        for turn in range(2):
            cpu, main, rate, generations, size, population = Held(driver, root, address, seconds)
            print(f'generations held: {cpu:.1f} % of a core (all browser processes), main thread'
                  f' {main:.1f} %, {rate:.1f} presents/s, {generations:.1f} generations/s'
                  f' (screen {size[0]:.0f} x {size[1]:.0f}, {population} cells alive at the end)')
            low, low_main, low_rate = Floor(driver, root, floor, size, seconds)
            print(f'floor: {low:.1f} % of a core, main thread {low_main:.1f} %,'
                  f' {low_rate:.1f} images/s; held / floor = {cpu / low:.2f}')
    finally:
        driver.quit()
        for running in [server, floor_server]:
            running.terminate()
            running.wait()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(floors, ignore_errors=True)


if __name__ == '__main__':
    main()
