#pragma once
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include "cli/commandmessages.h"

namespace mirevo {

namespace cli {

// The bookmark library as the application will show it next, read without changing anything:
// its file, newest first, or the older list the preferences held before the application first
// made one (with whatever an older Mirevo has added there since, as the application takes it).
class StoredBookmarks {
public:
    struct Entry {
        std::string name;
        std::string code;
    };
    // A Failure (an I/O one) when the library's file cannot be read, or holds entries that do
    // not read as bookmarks: a listing with some missing would look complete.
    static std::variant<StoredBookmarks, Failure> read();

    const std::vector<Entry>& entries() const { return entries_; }

    // The bookmark name names: the one of exactly that name, else the one whose name matches
    // in any case, white space around it aside. A usage failure when none does or several do.
    std::variant<Entry, Failure> named(const QString& name) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace cli

}  // namespace mirevo
