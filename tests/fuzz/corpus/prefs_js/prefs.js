# Mozilla User Preferences
user_pref("browser.history.last_page_visited", "http://www.heise.de/");
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.url_history.URL_1", "http://www.heise.de/");
user_pref("browser.url_history.URL_2", "x")