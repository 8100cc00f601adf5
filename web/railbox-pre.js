// railbox-pre.js: the page's side of the game. The data folder /data lives in the browser's
// IndexedDB: read before main, written back after every frame that changed a file in it. The
// page is told when the game starts, when it cannot, and when progress cannot be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  var kept = true;
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    kept = false;
  }
  Module.railboxDataKept = kept;
  if (!kept) {
    Module.railboxNotice('Progress will not be kept: this browser keeps no data for this page.');
    return;
  }
  Module.addRunDependency('railbox-data');
  FS.syncfs(true, function (error) {
    if (error) {
      Module.railboxDataKept = false;
      Module.railboxNotice('Progress will not be kept: this browser refuses to store data.');
    }
    Module.removeRunDependency('railbox-data');
  });
});

(function () {
  // Copies to IndexedDB are one at a time; a change while one runs asks for another after it.
  var syncStartedAt = 0;
  var syncing = false;
  var again = false;

  function newestChange() {
    var newest = FS.stat('/data').mtime.getTime();
    FS.readdir('/data').forEach(function (name) {
      if (name !== '.' && name !== '..') {
        newest = Math.max(newest, FS.stat('/data/' + name).mtime.getTime());
      }
    });
    return newest;
  }

  function sync() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    // A write in the very millisecond the copy starts is copied once more: never lost.
    syncStartedAt = Date.now();
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        Module.railboxDataKept = false;
        Module.railboxNotice('Progress will not be kept: this browser refused to store it.');
        return;
      }
      if (again) {
        again = false;
        sync();
      }
    });
  }

  Module.railboxKeepData = function () {
    if (Module.railboxDataKept && newestChange() >= syncStartedAt) {
      sync();
    }
  };
  // Leaving the page copies what is not copied yet at once.
  var leave = function () {
    if (Module.railboxDataKept && typeof FS !== 'undefined' && FS.syncfs) {
      sync();
    }
  };
  window.addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      leave();
    }
  });
})();
