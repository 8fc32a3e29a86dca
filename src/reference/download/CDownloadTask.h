#pragma once
#include <string>

/// One download: what it is for, where it comes from and where it goes.
struct CDownloadTask {
    std::string Kind;        ///< selects the importer and the follow-up downloads
    std::string Word;
    std::string Item;        ///< sound file or entry name, for the kinds that have one
    std::string Description; ///< the name in the progress texts
    std::string Url;
    std::string LocalFile;
};
