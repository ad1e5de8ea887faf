/*
 * Parses tab-separated table text into rows that map field names to trimmed strings, keyed by the
 * first cell. LoadTable handles absent text and LoadTableByText does the parsing, with the field
 * line read before the content lines that depend on it. Line numbers are 1-based and count only
 * the lines SplitLines keeps, in parsing and in the logs alike. The remaining functions derive
 * table names and write the load messages.
 */
#include "game/refdata/D2TableMgr.h"

#include <cctype>
#include <optional>
#include <vector>

#include "engine/log/Log.h"

namespace game {

namespace {

// Lines at line feeds; nothing between two line feeds is no line at all.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view piece : reftext::Split(text, '\n'))
    if (!piece.empty()) lines.push_back(piece);
  return lines;
}

std::string DuplicateKeyLine(std::string_view tableName, std::string_view rawKey, int line) {
  std::string text = "An item with the same key has already been added. Key: ";
  text += rawKey;
  text += " ";
  text += tableName;
  text += " : 键:";
  text += rawKey;
  text += " , 行:" + std::to_string(line);
  return text;
}

}  // namespace

TableRows D2TableMgr::LoadTable(const std::optional<std::string>& text, std::string_view tableName,
                                int fieldLine, int contentLine) {
  // Absent text gives an empty result, just like a table without rows.
  if (!text) return {};
  return LoadTableByText(tableName, *text, fieldLine, contentLine);
}

TableRows D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
  TableRows result;
  std::optional<std::vector<std::string>> fields;
  const std::vector<std::string_view> lines = SplitLines(tableText);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    std::string_view lineText = lines[i];
    // Unlike an empty line, one holding only blanks has been counted, so the lines after it do not
    // shift.
    if (reftext::Trim(lineText).empty()) continue;  // keeps its number
    if (n == fieldLine) {
      fields.emplace();
      for (std::string_view name : reftext::Split(lineText, '\t')) fields->emplace_back(reftext::Trim(name));
      if (fields->empty()) {
        engine::Log::Error("ParseTable fieldCnt <= 0, name:" + std::string(tableName));
        return result;
      }
      continue;
    }
    if (n < contentLine) continue;
    // Reached when the field line was blank and so skipped above, or when fieldLine does not come
    // before the content.
    if (!fields) {
      engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                         "), name: " + std::string(tableName));
      return result;
    }
    const std::vector<std::string_view> values = reftext::Split(lineText, '\t');
    // A lone value is rejected only when the table has more than one field, so single-column
    // tables still load.
    if (values.size() <= 1 && values.size() < fields->size()) {
      engine::Log::Error("这是一个空行,表:" + std::string(tableName) + " , 行:" + std::to_string(n));
      continue;
    }
    RefRow row;
    // The field list sets the row's shape: with five fields and three values the last two become
    // empty strings, and values beyond the fields are dropped.
    for (std::size_t f = 0; f < fields->size(); ++f)
      row[(*fields)[f]] = f < values.size() ? std::string(reftext::Trim(values[f])) : std::string();
    // The key is the untrimmed cell, so "7" and "7 " are different keys although the row stores
    // "7" for both.
    const std::string rawKey(values[0]);
    // A repeated key is logged with its line number, and parsing goes on with the next line.
    if (!result.Insert(rawKey, std::move(row))) engine::Log::Error(DuplicateKeyLine(tableName, rawKey, n));
  }
  return result;
}

std::string D2TableMgr::TableName(std::string_view refTypeName) {
  // Drops the first three characters and lowercases the rest, so "RefShop" gives "shop"; a name of
  // three characters or fewer gives an empty string.
  std::string name(refTypeName.size() > 3 ? refTypeName.substr(3) : std::string_view());
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

void D2TableMgr::LogRowFailed(std::string_view what, std::string_view name, int32_t line) {
  engine::Log::Error(what);
  engine::Log::Error(std::string(name) + "表第" + std::to_string(line) +
                     "行解析错误 字段填写错误或是枚举不存在或是存在空行");
}

// An empty, header-only or unreadable table: the feature it feeds has nothing.
void D2TableMgr::LogTableEmpty(std::string_view name) {
  engine::Log::Warning("LoadTable:<" + std::string(name) + "> has no usable row");
}

void D2TableMgr::LogTableEnd(std::string_view name, std::size_t count) {
  engine::Log::Info("LoadTable:<" + std::string(name) + "> end !!! cnt:" + std::to_string(count));
}

}  // namespace game
