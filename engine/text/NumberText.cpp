#include "engine/text/NumberText.h"

#include <charconv>

namespace engine {
namespace {

template <class N>
std::string Shortest(N value) {
  char buffer[64];  // room for the longest double in its shortest form
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string NumberText(int value) { return Shortest(value); }
std::string NumberText(long long value) { return Shortest(value); }
std::string NumberText(float value) { return Shortest(value); }
std::string NumberText(double value) { return Shortest(value); }

}  // namespace engine
