-- urlbarhistory.sqlite of SeaMonkey 2.x: one row per typed address.
CREATE TABLE urlbarhistory (url TEXT);
