# deletion links only platform here.
set(links_deletion "platform")
set(links_session "platform;text")
