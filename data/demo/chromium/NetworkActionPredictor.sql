-- The schema of Chromium's "Network Action Predictor" (what the omnibox learnt from typing).
CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
CREATE TABLE network_action_predictor (id TEXT PRIMARY KEY, user_text TEXT, url TEXT, number_of_hits INTEGER, number_of_misses INTEGER);
CREATE INDEX network_action_predictor_index ON network_action_predictor (user_text);
INSERT INTO meta (key, value) VALUES ('version', '1'), ('last_compatible_version', '1');
