// Puts the process's C locale on one with a decimal comma for a scope, when
// the machine has one (the test build makes de_DE itself where it can), and
// back to "C" after.
#pragma once
#include <clocale>

namespace test {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
      if (std::setlocale(LC_ALL, name)) {
        name_ = name;
        return;
      }
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool Found() const { return name_ != nullptr; }

 private:
  const char* name_ = nullptr;
};

}  // namespace test
