-- The schema Chromium 156 (Debian) writes to "Top Sites", as the sqlite3 shell's .schema prints it.
CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
CREATE TABLE top_sites(url TEXT NOT NULL PRIMARY KEY,url_rank INTEGER NOT NULL,title TEXT NOT NULL);
INSERT INTO meta (key, value) VALUES ('version', '5'), ('last_compatible_version', '5');
