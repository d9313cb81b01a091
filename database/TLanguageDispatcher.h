#pragma once
// The window-text translation dispatcher: holds the active language number of the module,
// 1 "Portuguese", 2 "Spanish" or 3 "English" (1 at creation). The host's "LANGUAGE" connection
// parameter sets it. No window of the module carries translated texts, so the number changes
// nothing on screen; it is kept for the windows that may read it. Readable from any thread.
#include <atomic>

class TLanguageDispatcher {
public:
    int ActiveLanguage() const { return activeLanguage_.load(); }
    void setActiveLanguage(int language) { activeLanguage_.store(language); }

private:
    std::atomic<int> activeLanguage_{1};
};
