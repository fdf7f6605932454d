-- downloads.sqlite of Firefox 3.x.
CREATE TABLE moz_downloads (id INTEGER PRIMARY KEY, name TEXT, source TEXT, target TEXT,
  tempPath TEXT, startTime INTEGER, endTime INTEGER, state INTEGER, referrer TEXT,
  entityID TEXT, currBytes INTEGER NOT NULL DEFAULT 0, maxBytes INTEGER NOT NULL DEFAULT -1,
  mimeType TEXT, preferredApplication TEXT, preferredAction INTEGER NOT NULL DEFAULT 0,
  autoResume INTEGER NOT NULL DEFAULT 0);
