// railbox-pre.js: the page's side of the game. The data folder /data lives in the browser's
// IndexedDB: read before main, written back after every frame that changed a file in it. The
// page is told when progress cannot be kept.
(function () {
  var DATA = '/data';
  // What IndexedDB holds: each file's and folder's modification time when it was last written.
  var written = {};

  function localEntries() {
    var entries = {};
    (function walk(folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') {
          return;
        }
        var path = folder + '/' + name;
        var stat = FS.stat(path);
        entries[path] = stat.mtime.getTime();
        if (FS.isDir(stat.mode)) {
          walk(path);
        }
      });
    })(DATA);
    return entries;
  }

  function refuse() {
    Module.railboxDataKept = false;
    Module.railboxNotice('Progress will not be kept: this browser refused to store it.');
  }

  // Every change of the frame goes to IndexedDB in one transaction, issued before the frame
  // returns to the browser: a page closed right after a win has its win on its way already.
  // (IDBFS's own syncfs reads IndexedDB first, and a page may be gone before it writes.)
  Module.railboxKeepData = function () {
    var db = IDBFS.dbs[DATA];
    if (!Module.railboxDataKept || !db) {
      return;
    }
    var now = localEntries();
    var changed = Object.keys(now).filter(function (path) { return written[path] !== now[path]; });
    var removed = Object.keys(written).filter(function (path) { return !(path in now); });
    if (changed.length === 0 && removed.length === 0) {
      return;
    }
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      refuse();
      return;
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var ignore = function () {};
    // Folders before the files in them, as a later load makes them in that order.
    changed.sort().forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (error, entry) {
        if (!error) {
          IDBFS.storeRemoteEntry(store, path, entry, ignore);
        }
      });
    });
    removed.forEach(function (path) { IDBFS.removeRemoteEntry(store, path, ignore); });
    transaction.onerror = refuse;
    transaction.onabort = refuse;
    if (transaction.commit) {
      transaction.commit();
    }
    written = now;
  };

  // Moments of the start, for the page's benchmark: [name, milliseconds since navigation].
  Module.railboxMarks = [];
  Module.railboxMark = function (name) {
    Module.railboxMarks.push([name, performance.now()]);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // The code is compiled and the page's files are loaded by now.
    Module.railboxMark('loaded');
    FS.mkdir(DATA);
    Module.railboxDataKept = true;
    try {
      FS.mount(IDBFS, {}, DATA);
    } catch (e) {
      refuse();
      return;
    }
    addRunDependency('railbox-data');
    FS.syncfs(true, function (error) {
      if (error) {
        refuse();
      }
      // The folder now holds what IndexedDB holds.
      written = localEntries();
      Module.railboxMark('store_read');
      removeRunDependency('railbox-data');
    });
  });
})();
