/*
 * Builds each of the program's cleaners once and owns them in cleaners_. List hands out raw
 * pointers to them in construction order.
 */
#include "wiring/StandardCleaners.h"

#include "cleaners/chromium/ChromiumCleaner.h"
#include "cleaners/ie/IECleaner.h"
#include "cleaners/mozilla/MozillaCleaner.h"
#include "cleaners/multimedia/MultimediaCleaner.h"
#include "cleaners/office/OfficeCleaner.h"
#include "cleaners/opera/OperaCleaner.h"
#include "cleaners/progs/ProgsCleaner.h"
#include "cleaners/windows/WindowsCleaner.h"
#include "ownfolders/OwnFolderCleaner.h"
#include "plugins/PlugInCleaner.h"

namespace kw {

StandardCleaners::StandardCleaners(std::function<void()> requestShutDown) {
    cleaners_.push_back(std::make_unique<InternetExplorerCleaner>());
    cleaners_.push_back(std::make_unique<OperaCleaner>());
    cleaners_.push_back(std::make_unique<MozillaCleaner>());
    cleaners_.push_back(std::make_unique<ChromiumCleaner>());
    cleaners_.push_back(std::make_unique<WindowsCleaner>());
    cleaners_.push_back(std::make_unique<OwnFolderCleaner>());
    cleaners_.push_back(std::make_unique<OfficeCleaner>());
    cleaners_.push_back(std::make_unique<MultimediaCleaner>());
    cleaners_.push_back(std::make_unique<ProgsCleaner>());
    // Only the plug-in cleaner gets the shut-down callback; it is moved in, so the constructor's
    // copy is empty afterwards.
    cleaners_.push_back(std::make_unique<PlugInCleaner>(std::move(requestShutDown)));
}

StandardCleaners::~StandardCleaners() = default;

// The pointers stay valid only while this object lives, because cleaners_ owns the cleaners.
std::vector<Cleaner*> StandardCleaners::List() const {
    std::vector<Cleaner*> list;
    for (const auto& cleaner : cleaners_) list.push_back(cleaner.get());
    return list;
}

}  // namespace kw
