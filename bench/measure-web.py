#!/usr/bin/python3
# measure-web.py -- the page in headless Chromium: its files' size, the time to the first frame,
# processor use at rest and with generations held, presents a second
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


def Phase(driver, root, seconds):
    cpu, main = CpuSeconds(root), MainThreadSeconds(driver)
    presents, start = driver.execute_script('return Module.life50Host.presents'), time.time()
    time.sleep(seconds)
    wall = time.time() - start
    return ((CpuSeconds(root) - cpu) / wall * 100, (MainThreadSeconds(driver) - main) / wall * 100,
            (driver.execute_script('return Module.life50Host.presents') - presents) / wall)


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
            if os.path.dirname(path) == web:
                total, packed = total + size, packed + small
    print(f'a first visit {total} bytes, {packed} gzipped')
    server = subprocess.Popen(['/usr/bin/python3', os.path.join(TOP, 'scripts', 'serve-web.py'),
                               web, '--port', '0'], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split()[-1]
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
        # A random half-full board would need painting; the empty field's generations cost
        # the same drawing.
        rect = driver.execute_script(
            'const r = document.getElementById("screen").getBoundingClientRect();'
            'return [r.left, r.top, r.width / 640];')
        x, y = int(rect[0] + 550 * rect[2]), int(rect[1] + 35 * rect[2])
        actions = ActionChains(driver)
        actions.w3c_actions.pointer_action.move_to_location(x, y)
        actions.w3c_actions.pointer_action.pointer_down()
        actions.perform()
        time.sleep(1)
        cpu, main, rate = Phase(driver, root, seconds)
        actions = ActionChains(driver)
        actions.w3c_actions.pointer_action.pointer_up()
        actions.perform()
        print(f'generations held: {cpu:.1f} % of a core (all browser processes), main thread'
              f' {main:.1f} %, {rate:.1f} presents/s')
    finally:
        driver.quit()
        server.terminate()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    main()
