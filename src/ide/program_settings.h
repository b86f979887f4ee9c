// The program's settings (zoom, colour scheme, recent lists, build tools): kept in the library
// database, or for this run only in a window without an open one.
#pragma once

#include <map>
#include <string>

namespace zt {

class TDM;

class TProgramSettings {
  public:
    // `dm` is the window's pointer to the library database, read at each use.
    explicit TProgramSettings(TDM* const& dm) : dm_(dm) {}

    std::string Read(const std::string& key, const std::string& defaultValue) const;
    void Write(const std::string& key, const std::string& value);

  private:
    TDM* const& dm_;
    std::map<std::string, std::string> kept_;  // without an open library database

    TDM* OpenDatabase() const;
};

}  // namespace zt
