// page.js -- the page around the program: the board from the address, the canvas, touch, the
// tone, the waits, the boards kept in the browser, links, counters and the board's buttons
'use strict';

var life50Page = (function() {
    var address   = new URL(window.location.href);
    var canvas    = document.getElementById('screen');
    var context   = canvas.getContext('2d', {alpha: false});
    var output    = document.getElementById('console');
    var inputs    = life50Inputs;
    var folder    = inputs.Folder;
    var BoardSize = inputs.BoardSize;
    var StoreMs   = 10000; // a storage transaction still open by then is aborted
    var LastKey   = 'life50-last-board';
    var argumentOf = inputs.argumentOf;

    function show(line) {
        output.textContent += line.replace(/\r$/, '') + '\n';
        output.scrollTop = output.scrollHeight;
    }

    function lastUsed() {
        try {
            return argumentOf(window.localStorage.getItem(LastKey));
        } catch (error) {
            return '';
        }
    }

    // The bare address starts on the board last used, else on board.l50.
    var board = argumentOf(address.searchParams.get('board')) || lastUsed() || 'board.l50';
    // Remembered once the program has started on it: a name it stopped on is not come back to.
    function rememberBoard() {
        try {
            window.localStorage.setItem(LastKey, board);
        } catch (error) {
            // a browser that keeps nothing starts on board.l50 next time
        }
    }

    // The boards kept: one IndexedDB record a file, keyed by its path in the program's folder
    // (the layout Emscripten's IDBFS used, so boards stored before are still found). Each write
    // is one transaction, all of the file or none; one not done in StoreMs is aborted, so a
    // storage that never answers fails instead of hanging.
    var store = (function() {
        var database = null;
        function open() {
            if (database) return database;
            database = new Promise(function(resolve) {
                var timer = setTimeout(function() { resolve(null); }, StoreMs);
                var done  = function(db) {
                    clearTimeout(timer);
                    resolve(db);
                };
                var request;
                try {
                    request = indexedDB.open(folder, 21);
                } catch (error) {
                    return done(null);
                }
                request.onupgradeneeded = function() {
                    var db = request.result;
                    if (!db.objectStoreNames.contains('FILE_DATA'))
                        db.createObjectStore('FILE_DATA')
                            .createIndex('timestamp', 'timestamp', {unique: false});
                };
                request.onsuccess = function() { done(request.result); };
                request.onerror   = function() { done(null); };
                request.onblocked = function() { done(null); };
            });
            return database;
        }
        // Resolves with true when the transaction committed.
        function transact(mode, work) {
            return open().then(function(db) {
                if (!db) return false;
                return new Promise(function(resolve) {
                    var transaction;
                    try {
                        transaction = db.transaction('FILE_DATA', mode);
                        work(transaction.objectStore('FILE_DATA'));
                    } catch (error) {
                        return resolve(false);
                    }
                    var timer = setTimeout(function() {
                        try {
                            transaction.abort();
                        } catch (error) {
                            // finished meanwhile: its own event says how
                        }
                    }, StoreMs);
                    transaction.oncomplete = function() {
                        clearTimeout(timer);
                        resolve(true);
                    };
                    transaction.onabort = function() {
                        clearTimeout(timer);
                        resolve(false);
                    };
                });
            });
        }
        function key(name) { return folder + '/' + name; }
        return {
            usable: function() {
                return open().then(function(db) { return db !== null; });
            },
            // A name that cannot be a file of the folder is never stored: read back, it could
            // not be written into the folder.
            put: function(name, bytes) {
                if (!inputs.isBoardName(name)) return Promise.resolve(false);
                var record = {timestamp: new Date(), mode: 33206, contents: bytes};
                return transact('readwrite', function(files) { files.put(record, key(name)); });
            },
            remove: function(name) {
                return transact('readwrite', function(files) { files.delete(key(name)); });
            },
            // Every record kept, as {key, value}; null when the storage cannot be read.
            records: function() {
                var records = [];
                return transact('readonly', function(files) {
                    files.openCursor().onsuccess = function(event) {
                        var cursor = event.target.result;
                        if (!cursor) return;
                        records.push({key: cursor.key, value: cursor.value});
                        cursor.continue();
                    };
                }).then(function(ok) { return ok ? records : null; });
            },
            // Every board kept, by name; null when the storage cannot be read.
            all: function() {
                return this.records().then(function(records) {
                    return records && inputs.readRecords(records).boards;
                });
            },
            // Records that cannot be files moved: a board under a free name, the rest out of
            // the folder's keys, kept as they were.
            setAside: function(read, values) {
                return transact('readwrite', function(files) {
                    read.rescued.forEach(function(record) {
                        files.put({timestamp: new Date(), mode: 33206, contents: record.bytes},
                                  key(record.name));
                        files.delete(record.key);
                    });
                    read.aside.forEach(function(name) {
                        files.put(values.get(name), inputs.AsideKey + name);
                        files.delete(name);
                    });
                });
            },
        };
    })();

    // The screen: the panel beside it where the page is wide enough, else below it. It fills
    // the room it has: by the largest whole scale of CSS pixels when 640 fit and that scale
    // leaves little of the room empty (or whole scales are asked for), else scaled to the
    // room, its size a whole number of device pixels, crisp (nearest neighbour) either way.
    var PanelMin = 420, Gap = 12, WholeKey = 'life50-whole-pixels';
    var wholeChosen = null;
    function wholeOnly() {
        if (wholeChosen !== null) return wholeChosen;
        try {
            return window.localStorage.getItem(WholeKey) === '1';
        } catch (error) {
            return false;
        }
    }
    function scaleScreen() {
        var ratio  = window.devicePixelRatio || 1;
        var page   = document.documentElement.clientWidth;
        var beside = page >= 640 + PanelMin + Gap;
        document.body.classList.toggle('beside', beside);
        var fit   = Math.min((beside ? page - PanelMin - Gap : page) / 640, window.innerHeight / 480);
        var whole = Math.floor(fit);
        var scale = whole >= 1 && (whole >= 0.9 * fit || wholeOnly()) ? whole : fit;
        canvas.style.width  = Math.floor(640 * scale * ratio) / ratio + 'px';
        canvas.style.height = Math.floor(480 * scale * ratio) / ratio + 'px';
    }

    function saveBytes(name, bytes) {
        var link      = document.createElement('a');
        link.href     = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
    }

    // The counters and the graph, from the program, at each present.
    var generationShown = document.getElementById('generation');
    var populationShown = document.getElementById('population');
    var graph           = document.getElementById('graph');
    var graphContext    = graph.getContext('2d');
    var history = [], lastGeneration = -1;
    // The numbers and the graph are put on the page at most twice a second while generations
    // run, and once more when they stop: each change of them costs a held run more than many
    // frames of the screen, and nobody reads sixty a second.
    var generationText = generationShown.appendChild(document.createTextNode('0'));
    var populationText = populationShown.appendChild(document.createTextNode('0'));
    generationShown.firstChild.remove();
    populationShown.firstChild.remove();
    var PanelMs = 500, panelShown = 0, panelTimer = 0;
    function showCounters() {
        if (!Module._Life50Generations) return;
        var generation = Module._Life50Generations() >>> 0;
        var population = Module._Life50Population();
        if (generation !== lastGeneration) {
            history.push(population);
            if (history.length > graph.width) history.shift();
            lastGeneration = generation;
        } else if (history[history.length - 1] === population) {
            return;
        } else {
            history[history.length - 1] = population;
        }
        var wait = panelShown + PanelMs - performance.now();
        clearTimeout(panelTimer);
        if (wait > 0)
            panelTimer = setTimeout(showPanel, wait);
        else
            showPanel();
    }
    function showPanel() {
        panelShown = performance.now();
        generationText.data = String(lastGeneration);
        populationText.data = String(history[history.length - 1]);
        drawGraph();
    }
    function drawGraph() {
        var top = Math.max.apply(null, history.concat([1]));
        graphContext.fillStyle = '#000';
        graphContext.fillRect(0, 0, graph.width, graph.height);
        graphContext.fillStyle = '#55FF55';
        for (var i = 0; i < history.length; i++) {
            var bar = Math.round(history[i] * graph.height / top);
            graphContext.fillRect(i, graph.height - bar, 1, bar);
        }
    }

    // Browsers start audio only after a user gesture, so each one starts the context; it is
    // suspended again whenever no tone sounds: a running context keeps the browser's audio
    // service busy, silent or not, a twentieth of a held run's processor.
    var audio = null, oscillator = null;
    // A tone asked for while the context was being suspended is sounded once it is.
    function quiet() {
        if (audio && !oscillator && audio.state === 'running')
            audio.suspend().then(function() {
                if (oscillator) wake();
            }, function() {});
    }
    function wake() {
        if (audio.state === 'suspended') audio.resume().then(quiet, function() {});
        else quiet();
    }
    function made() {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!audio && Context) audio = new Context();
        return audio !== null;
    }
    function startAudio() {
        if (made()) wake();
    }

    var image = null; // the program's pixels as the canvas takes them
    var cursorWanted = ''; // the canvas's cursor style once the program yields, '' when set

    function applyCursor() {
        if (canvas.style.cursor !== cursorWanted) canvas.style.cursor = cursorWanted;
        cursorWanted = '';
    }

    // What the host asks of the page (platform/hosts/web calls these).
    var host = {
        tones: [],     // every tone asked for, 0 for silence, for tests
        // The audio context's state ('none' before the first gesture), for tests.
        audioState: function() { return audio ? audio.state : 'none'; },
        presents: 0,   // canvas draws so far
        firstPresent: 0, // when the first came, in ms after the page was asked for
        lastPresent: 0,
        locks: 0,      // Caps Lock 1, Scroll Lock 2, as the last key or button event saw them
        noMouse: address.searchParams.get('mouse') === 'none',
        waker: null,
        waitingKey: false, // the program waits for a key: a tap on the canvas gives it
        writes: 0,     // files written to storage, for tests
        unstored: null, // the file the storage refused: {name, bytes}

        // Pixels x1..x2 - 1 of rows y1..y2 - 1 changed (none when the box is empty: the
        // present still counts).
        draw: function(buffer, pointer, width, height, x1, y1, x2, y2) {
            if (!image || image.data.buffer !== buffer || image.data.byteOffset !== pointer)
                image = new ImageData(new Uint8ClampedArray(buffer, pointer, width * height * 4),
                                      width, height);
            if (x2 > x1 && y2 > y1) context.putImageData(image, 0, 0, x1, y1, x2 - x1, y2 - y1);
            host.presents++;
            host.lastPresent = performance.now();
            if (host.presents === 1) {
                host.firstPresent = host.lastPresent;
                rememberBoard();
            }
            showCounters();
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
        // The program hides and shows its pointer around every drawing, and the browser shows
        // only the state it is left in when the program yields: that one is applied, once,
        // since a cursor style set twice a frame restyles the page sixty times a second.
        pointer: function(visible) {
            var pending = cursorWanted !== '';
            cursorWanted = visible ? 'default' : 'none';
            if (!pending) queueMicrotask(applyCursor);
        },
        tone: function(hz) {
            host.tones.push(hz);
            if (oscillator) {
                oscillator.stop();
                oscillator = null;
            }
            if (hz === 0 || !made()) return quiet();
            var gain                   = audio.createGain();
            gain.gain.value            = 0.1;
            oscillator                 = audio.createOscillator();
            oscillator.type            = 'square';
            oscillator.frequency.value = hz;
            oscillator.connect(gain).connect(audio.destination);
            oscillator.start();
            wake();
        },
        // The kept boards, read into the program's folder before it starts. A record that
        // cannot be a file there is set aside first, so it never stops the program.
        storageIn: function(FS) {
            FS.mkdir(folder);
            FS.chdir(folder);
            return store.records().then(function(records) {
                if (records === null) {
                    show('The browser\'s storage cannot be used here: boards cannot be kept.');
                    return;
                }
                var read = inputs.readRecords(records);
                if (read.rescued.length === 0 && read.aside.length === 0) return read.boards;
                var values = new Map(records.map(function(r) { return [r.key, r.value]; }));
                return store.setAside(read, values).then(function(ok) {
                    read.rescued.forEach(function(record) {
                        show(ok ? 'A kept board named ' + inputs.shown(record.key.slice(folder.length + 1)) +
                                      ' cannot be a file here: it is kept as ' + record.name + '.'
                                : 'A kept board named ' + inputs.shown(record.key) +
                                      ' cannot be a file here and could not be renamed.');
                    });
                    read.aside.forEach(function(name) {
                        show('A record in this browser\'s storage holds no board file (' +
                             inputs.shown(name) + ')' + (ok ? ': it was set aside.' : '.'));
                    });
                    return ok ? read.boards.concat(read.rescued) : read.boards;
                });
            }).then(function(boards) {
                if (!boards) return;
                var loaded = boards.filter(function(kept) {
                    try {
                        FS.writeFile(folder + '/' + kept.name, kept.bytes);
                        return true;
                    } catch (error) {
                        show('The kept board ' + inputs.shown(kept.name) + ' could not be read.');
                        return false;
                    }
                });
                listBoards(loaded.sort(function(a, b) { return a.name < b.name ? -1 : 1; }));
            });
        },
        // A file the program closed, to storage before it takes its name; 0, or 1 when the
        // storage refused it (the program reports that as a full disk).
        keep: function(FS, handle, name, size) {
            // The handle may be open for writing only: its bytes are read from the file's node.
            var node  = FS.getStream(handle).node;
            var bytes = new Uint8Array(size);
            bytes.set(Array.prototype.slice.call(node.contents || [], 0, size));
            name = name || node.name;
            host.writes++;
            return store.put(name, bytes).then(function(ok) {
                if (!ok) {
                    host.unstored = {name: name, bytes: bytes};
                    return 1;
                }
                notify(name + ' is kept in this browser.', false);
                refreshBoards();
                return 0;
            });
        },
    };

    // What each run-time error the program can end with means on the page.
    var Meanings = {
        2: 'the board file was not found',
        3: 'the name is no file of the browser\'s board folder (it holds a /, or names a folder)',
        4: 'too many files are open',
        5: 'the file may not be read or written',
        100: 'the board file is shorter than a board (2704 bytes): it is no board file or was cut',
        101: 'the browser\'s storage is full or refused the board',
        150: 'the storage takes no writes',
        152: 'the name is a device, not a file',
        162: 'the storage failed',
    };

    // A short notice beside the screen: a save kept, or why the program stopped, with the
    // board to download when it could not be kept. One that fails is scrolled into view.
    var noticeTimer = 0;
    function notify(text, failed, offer) {
        var notice = document.getElementById('notice');
        clearTimeout(noticeTimer);
        notice.hidden      = false;
        notice.className   = failed ? 'failed' : 'done';
        notice.textContent = text;
        if (offer) {
            var link         = document.createElement('a');
            link.id          = 'unstored';
            link.textContent = 'Download ' + offer.name;
            link.href        = URL.createObjectURL(new Blob([offer.bytes]));
            link.download    = offer.name;
            notice.appendChild(document.createTextNode(' '));
            notice.appendChild(link);
        }
        if (failed)
            notice.scrollIntoView({block: 'nearest'});
        else
            noticeTimer = setTimeout(function() { notice.hidden = true; }, 4000);
    }

    // The program ended: a run-time error is said in view with its meaning, and the board it
    // could not keep (the one the storage refused, else the board on the screen) is offered.
    function ended(status) {
        document.body.dataset.status = String(status);
        if (status === 0) return;
        var report = output.textContent.split('\n').filter(function(line) {
            return line.indexOf('Runtime error ') === 0;
        }).pop() || 'The program stopped with status ' + status + '.';
        var offer = host.unstored;
        if (!offer && host.presents > 0 && Module._Life50BoardBytes) {
            try {
                var at = Module._Life50BoardBytes();
                offer  = {name: inputs.nameOfFile(board.split('/').pop()),
                          bytes: Module.HEAPU8.slice(at, at + BoardSize)};
            } catch (error) {
                offer = null; // the program's memory is gone: nothing to offer
            }
        }
        var meaning = Meanings[status] ? ': ' + Meanings[status] : '';
        notify(report.replace(/\.$/, '') + meaning + '. ' +
               (offer ? offer.name + ' was not kept in this browser.' : ''), true, offer);
    }

    function boardAddress(name) {
        var next = new URL(window.location.href);
        next.hash = '';
        next.searchParams.set('board', name);
        return next.toString();
    }

    // The boards list: each opens, downloads or goes.
    var boardsList = document.getElementById('boards');
    function listBoards(boards) {
        boardsList.textContent = '';
        if (boards === null) return;
        boards.forEach(function(kept) {
            var item = document.createElement('li');
            item.dataset.name = kept.name;
            var open = document.createElement('a');
            open.className   = 'open';
            open.href        = boardAddress(kept.name);
            open.textContent = kept.name;
            item.appendChild(open);
            if (kept.name === board) item.appendChild(document.createTextNode(' (this one)'));
            var take = document.createElement('button');
            take.type        = 'button';
            take.className   = 'download';
            take.textContent = 'Download';
            take.addEventListener('click', function() { saveBytes(kept.name, kept.bytes); });
            item.appendChild(take);
            if (kept.bytes.length === BoardSize) {
                var rle = document.createElement('button');
                rle.type        = 'button';
                rle.className   = 'rle';
                rle.textContent = 'RLE';
                rle.title       = 'the field as a pattern, as life50-board export writes it';
                rle.addEventListener('click', function() { exportRle(kept); });
                item.appendChild(rle);
            }
            var drop = document.createElement('button');
            drop.type        = 'button';
            drop.className   = 'delete';
            drop.textContent = 'Delete';
            drop.addEventListener('click', function() { deleteBoard(kept.name); });
            item.appendChild(drop);
            boardsList.appendChild(item);
        });
    }
    // A board's field as RLE, by the tool's own exporter compiled into the program.
    function exportRle(kept) {
        if (!Module._Life50ExportRle) {
            show('The program is not running: ' + kept.name + ' cannot be written as RLE.');
            return;
        }
        Module.HEAPU8.set(kept.bytes, Module._Life50ExportRoom());
        var text = Module.UTF8ToString(Module._Life50ExportRle());
        saveBytes(kept.name.replace(/\.l50$/i, '') + '.rle', new TextEncoder().encode(text));
    }
    function refreshBoards() {
        return store.all().then(listBoards);
    }
    function deleteBoard(name) {
        var question = 'Delete the board ' + name + ' from this browser?';
        if (name === board) question += ' (It is open: its exit writes it back.)';
        if (!window.confirm(question)) return;
        store.remove(name).then(function(ok) {
            if (!ok) show('The browser\'s storage did not delete ' + name + '.');
            return refreshBoards();
        });
    }

    function sameBytes(a, b) {
        if (a.length !== b.length) return false;
        for (var i = 0; i < a.length; i++)
            if (a[i] !== b[i]) return false;
        return true;
    }

    function names(boards) { return boards.map(function(kept) { return kept.name; }); }

    // A board brought in is kept under name and opened; a stored board of that name with other
    // bytes is replaced only when the user says so, and Cancel leaves everything as it was.
    function bringIn(name, bytes) {
        return store.all().then(function(boards) {
            if (boards === null) {
                show('The browser\'s storage cannot be used: ' + name + ' cannot be kept.');
                return;
            }
            var kept = boards.find(function(b) { return b.name === name; });
            if (kept && sameBytes(kept.bytes, bytes)) return window.location.assign(boardAddress(name));
            if (kept && !window.confirm('A board named ' + name + ' is kept in this browser. Replace it?')) {
                show(name + ' was not brought in: nothing was changed.');
                return;
            }
            return store.put(name, bytes).then(function(ok) {
                if (!ok) {
                    show('The browser\'s storage is full: ' + name + ' was not stored.');
                    return;
                }
                window.location.assign(boardAddress(name));
            });
        });
    }

    var PatternMax = inputs.PatternMax;

    // A pattern's text to a board by the program's own readers, placed as import places it on
    // a new board: {bytes} or {reason}.
    function importPattern(text) {
        if (!Module._Life50ImportPattern) return {reason: 'the program is not running'};
        if (text.length > PatternMax) return {reason: 'too large'};
        Module.HEAPU8.set(text, Module._Life50PatternRoom(text.length));
        var board = Module._Life50ImportPattern();
        if (!board) return {reason: Module.UTF8ToString(Module._Life50PatternRefusal())};
        return {bytes: Module.HEAPU8.slice(board, board + BoardSize)};
    }

    // A board file (2704 bytes) is kept as it is; anything else is read as a pattern (RLE,
    // plaintext, Life 1.05 or 1.06, gzip-packed or not). What is neither changes nothing. The
    // blob is read only when it is small enough, a gzip one unpacked as a stream and given up
    // once it passes the limit.
    function bringBlob(name, blob) {
        var refused = function(why) { show(name + ': ' + why + ': nothing was changed.'); };
        var Mib     = PatternMax / (1 << 20);
        if (blob.size > PatternMax) return Promise.resolve(refused('larger than ' + Mib + ' MiB'));
        return blob.slice(0, 2).arrayBuffer().then(function(head) {
            if (!inputs.isGzip(new Uint8Array(head)))
                return blob.arrayBuffer().then(function(buffer) { return {bytes: new Uint8Array(buffer)}; });
            return inputs.unpack(blob, 'gzip', PatternMax).then(function(unpacked) {
                unpacked.packed = true;
                return unpacked;
            });
        }).then(function(read) {
            if (read.damaged) return refused('damaged gzip data');
            if (read.tooLarge) return refused('unpacks to more than ' + Mib + ' MiB');
            if (!read.packed && read.bytes.length === BoardSize)
                return bringIn(inputs.nameOfFile(name), read.bytes);
            var made = importPattern(read.bytes);
            if (made.reason) {
                show(name + ' is neither a board file nor a pattern (' + made.reason +
                     '): nothing was changed.');
                return;
            }
            return bringIn(inputs.nameOfFile(name, true), made.bytes);
        }, function() { refused('the file could not be read'); });
    }

    function openFile(file) { return bringBlob(file.name, file); }

    // The board as it stands on the screen, as a save would write it, into a link.
    function share() {
        if (!Module._Life50BoardBytes || Module.life50Status !== null) {
            show('The program is not running: there is no board on the screen to share.');
            return;
        }
        var at    = Module._Life50BoardBytes();
        var bytes = Module.HEAPU8.slice(at, at + BoardSize);
        inputs.packBoard(bytes).then(function(data) {
            var link = new URL('index.html', window.location.href);
            link.hash = 'share=' + data + '&name=' + encodeURIComponent(board);
            var field = document.getElementById('link');
            field.value = link.toString();
            field.hidden = false;
            window.history.replaceState(null, '', link.toString());
            // Copied too, where the browser lets the page write the clipboard.
            if (!navigator.clipboard) return;
            navigator.clipboard.writeText(link.toString()).then(function() {
                notify('The link to ' + board + ' is copied: paste it anywhere.', false);
            }, function() {});
        });
    }

    // Opening a link: its board kept under the link's name, or a free one when a board of that
    // name with other bytes is kept (never over it), then the page starts on it. False when the
    // address holds no link. A link that holds no board starts the program as usual, unless
    // it runs already.
    var linkOpened = null;
    function openLink(hash, running) {
        var read = inputs.readLink(hash);
        if (!read) return false;
        linkOpened = read.then(function(link) {
            if (link.reason) throw new Error(link.reason);
            return store.all().then(function(boards) {
                if (boards === null) throw new Error('The browser\'s storage cannot be used: ' +
                                                     'the link\'s board cannot be kept.');
                var kept = boards.find(function(b) { return b.name === link.name; });
                if (kept && sameBytes(kept.bytes, link.bytes)) return link.name;
                var name = inputs.freeName(link.name, names(boards));
                return store.put(name, link.bytes).then(function(ok) {
                    if (!ok) throw new Error('The browser\'s storage is full: the link\'s board ' +
                                             'was not kept.');
                    return name;
                });
            });
        }).then(function(kept) { window.location.replace(boardAddress(kept)); }, function(error) {
            show(error.message);
            if (!running) startProgram();
        });
        return true;
    }
    // A link pasted into the address bar of a tab already on the page changes only the hash.
    window.addEventListener('hashchange', function() { openLink(window.location.hash, true); });

    function download() {
        var bytes;
        try {
            bytes = Module.FS.readFile(folder + '/' + board);
        } catch (error) {
            show('No board file ' + board + ' in the browser yet.');
            return;
        }
        saveBytes(board, bytes);
    }

    // The pointer's exact place on the canvas to the program, in CSS pixels with their
    // fractions: the program takes the surface pixel under it at any scale and any
    // device-pixel ratio.
    var PointerMove = 0, PointerDown = 1, PointerUp = 2;
    function toProgram(kind, place, button) {
        if (!Module._Life50Pointer) return;
        var rect = canvas.getBoundingClientRect();
        Module._Life50Pointer(kind, place.clientX - rect.left, place.clientY - rect.top,
                              rect.width, rect.height, button);
    }

    // The mouse and a pen: each button that went down or up, by the buttons held after the
    // event (a second button pressed while one is held comes as a move).
    var DomButtons = [[1, 0], [2, 2], [4, 1]]; // the buttons' bit in event.buttons, its number
    var mouseHeld  = 0;
    function onPointer(event) {
        if (event.pointerType === 'touch') return; // fingers come as touch events
        var held = event.buttons & 7;
        if (event.type === 'pointerdown') canvas.setPointerCapture(event.pointerId);
        var moved = false;
        DomButtons.forEach(function(pair) {
            var bit = pair[0], was = (mouseHeld & bit) !== 0, is = (held & bit) !== 0;
            if (was === is) return;
            toProgram(is ? PointerDown : PointerUp, event, pair[1]);
            moved = true;
        });
        mouseHeld = held;
        if (!moved) toProgram(PointerMove, event, -1);
    }
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
        canvas.addEventListener(type, onPointer);
    });
    // No text selection or focus change starts on the canvas.
    canvas.addEventListener('mousedown', function(event) { event.preventDefault(); });

    // Touch: one finger on the canvas is the left button, a second finger down anywhere on the
    // page makes it the right one; the pointer follows the first finger only. While the
    // picture view waits for its key, a tap on the canvas is that key and presses no button.
    // The canvas takes no scroll, zoom or history gesture.
    var touchButton = -1, touchId = null, tapping = false;
    function leading(list) {
        for (var i = 0; i < list.length; i++)
            if (list[i].identifier === touchId) return list[i];
        return null;
    }
    function onCanvas(touch) { return touch.target instanceof Node && canvas.contains(touch.target); }
    function onTouch(event) {
        if (touchId === null) {
            var first = event.changedTouches[0];
            if (event.type !== 'touchstart' || !onCanvas(first)) return;
            touchId = first.identifier;
            tapping = host.waitingKey;
        }
        event.preventDefault();
        startAudio();
        var finger = leading(event.touches) || leading(event.changedTouches);
        if (!finger) return;
        var lifted = !leading(event.touches);
        if (tapping) {
            if (lifted) {
                if (event.type === 'touchend' && Module._Life50Tap) Module._Life50Tap();
                touchId = null;
                tapping = false;
            }
            return;
        }
        if (event.type === 'touchstart') {
            var wanted = event.touches.length >= 2 ? 2 : 0;
            if (touchButton === wanted) return;
            if (touchButton >= 0) toProgram(PointerUp, finger, touchButton);
            touchButton = wanted;
            toProgram(PointerDown, finger, wanted);
        } else if (event.type === 'touchmove') {
            if (touchButton >= 0) toProgram(PointerMove, finger, touchButton);
        } else if (lifted) {
            // The first finger lifted: the button goes up where it was.
            if (touchButton >= 0) toProgram(PointerUp, finger, touchButton);
            touchButton = -1;
            touchId     = null;
        }
    }
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function(type) {
        document.addEventListener(type, onTouch, {passive: false});
    });

    function takeLocks(event) {
        if (!event.getModifierState) return;
        host.locks = (event.getModifierState('CapsLock') ? 1 : 0) |
                     (event.getModifierState('ScrollLock') ? 2 : 0);
    }

    window.addEventListener('resize', scaleScreen);
    ['keydown', 'keyup', 'pointerdown', 'pointerup'].forEach(function(type) {
        window.addEventListener(type, takeLocks, true);
    });
    ['keydown', 'pointerdown'].forEach(function(type) {
        window.addEventListener(type, startAudio, true);
    });
    // Moves and the release outside the canvas still reach the program while a button is down.
    canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    // The program's end reaches the page as an exception that has done its work.
    window.addEventListener('unhandledrejection', function(event) {
        if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
    });
    window.addEventListener('error', function(event) {
        if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
    });
    // A button keeps no focus, so the program's keys never press it.
    document.addEventListener('click', function(event) {
        if (event.target instanceof HTMLButtonElement) event.target.blur();
    });
    document.getElementById('restart').addEventListener('click', function() {
        window.location.reload();
    });
    var chooser = document.getElementById('open-file');
    document.getElementById('open').addEventListener('click', function() { chooser.click(); });
    chooser.addEventListener('change', function() {
        if (chooser.files.length > 0) openFile(chooser.files[0]);
        chooser.value = '';
    });
    // Ctrl+V: a file on the clipboard, else its text, as Open... takes a file.
    document.addEventListener('paste', function(event) {
        var data = event.clipboardData;
        if (!data || event.target === document.getElementById('link')) return;
        event.preventDefault();
        if (data.files.length > 0) return openFile(data.files[0]);
        var text = data.getData('text/plain');
        if (text) bringBlob('pasted', new Blob([text]));
    });
    document.addEventListener('dragover', function(event) { event.preventDefault(); });
    document.addEventListener('drop', function(event) {
        event.preventDefault();
        if (event.dataTransfer.files.length > 0) openFile(event.dataTransfer.files[0]);
    });
    // Whole scales only, when asked for, kept between visits.
    var whole = document.getElementById('whole');
    whole.checked = wholeOnly();
    whole.addEventListener('change', function() {
        try {
            window.localStorage.setItem(WholeKey, whole.checked ? '1' : '0');
        } catch (error) {
            // kept for this visit only
        }
        wholeChosen = whole.checked;
        scaleScreen();
    });
    document.getElementById('download').addEventListener('click', download);
    document.getElementById('share').addEventListener('click', share);
    // An example is a pattern file of the site, brought in as an opened file is.
    document.getElementById('examples').addEventListener('click', function(event) {
        var link = event.target.closest('a');
        if (!link) return;
        event.preventDefault();
        var name = link.getAttribute('href').split('/').pop();
        fetch(link.href).then(function(answer) {
            if (!answer.ok) throw new Error(String(answer.status));
            return answer.blob();
        }).then(function(blob) { return bringBlob(name, blob); },
                function() { show('The example ' + name + ' could not be fetched.'); });
    });
    document.getElementById('board-name').textContent = board;
    document.title = 'life50 - ' + board;
    scaleScreen();

    // The site's files kept for an offline start.
    if ('serviceWorker' in navigator && window.location.protocol !== 'file:')
        navigator.serviceWorker.register('sw.js').catch(function() {
            // no offline start: the page works as before
        });

    return {board: board, show: show, host: host, ended: ended, store: store, openLink: openLink,
            notify: notify};
})();

// The program's module: its command line, its output, the host's page and the end.
var Module = {
    arguments: ['--', life50Page.board],
    canvas: document.getElementById('screen'),
    print: life50Page.show,
    printErr: function(line) { console.warn(line); },
    life50Host: life50Page.host,
    life50Status: null,
    onExit: function(status) {
        Module.life50Status = status;
        life50Page.ended(status);
    },
};

function startProgram() {
    // From a file the browser loads no program: the page says how to serve it.
    if (window.location.protocol === 'file:') {
        life50Page.notify('This page must be served, not opened as a file: in the source folder ' +
                          'run ./run --web (or scripts/serve-web.py SITE-FOLDER) and open the ' +
                          'address it prints.', true);
        return;
    }
    var script = document.createElement('script');
    script.src = 'life50.js';
    document.body.appendChild(script);
}

// A shared link is kept as a board first; the page then starts again on it.
if (!life50Page.openLink(window.location.hash, false)) startProgram();
