/*
 * Reads the cells of one table row for the record being built. LoadByLine puts the row in the
 * static lineValue, which all records share, so a record's readers work until the loader calls
 * ClearData. The plain readers give a default for a cell they cannot use. The required ones also
 * set refused, which makes D2TableMgr drop the record instead of keeping it.
 */
#include "game/refdata/RefBase.h"

#include "engine/log/Log.h"
#include "game/refdata/D2TableMgr.h"

namespace game {

// Overrides call this before reading a column, because the readers search lineValue and the
// messages print line.
void RefBase::LoadByLine(const RefRow& row, int32_t lineNumber) {
  lineValue = row;
  line = lineNumber;
}

const std::string* RefBase::Cell(std::string_view key) const {
  auto it = lineValue.find(key);
  if (it != lineValue.end()) return &it->second;
  LogColumnError(key, "");
  return nullptr;
}

void RefBase::LogColumnError(std::string_view key, std::string_view value) const {
  std::string text = "表\"";
  text += GetRefName();
  text += "\"：第" + std::to_string(line) + "行第";
  text += key;
  text += "列数据填写错误: ";
  text += value;
  engine::Log::Error(text);
}

const std::string* RefBase::RequiredCell(std::string_view key) {
  auto it = lineValue.find(key);
  if (it != lineValue.end()) return &it->second;
  Refuse(key, nullptr, "the column is missing");
  return nullptr;
}

// Callers still get 0 or the first enumerator after a refusal, so LoadByLine runs on and the
// loader checks refused afterwards. A null value means there is no cell text to quote.
void RefBase::Refuse(std::string_view key, const std::string* value, std::string_view why) {
  if (refused) return;  // one line per row: the first cell that refuses it
  refused = true;
  std::string text = "Table \"" + D2TableMgr::TableName(GetRefName()) + "\", row " + std::to_string(line) +
                     ", column \"" + std::string(key) + "\": ";
  if (value) text += "\"" + *value + "\" ";
  text += why;
  text += "; the row is left out";
  engine::Log::Warning(text);
}

// An empty cell returns 0 before the min check. With min 0, "-1" parses but is below 0, so the row
// is refused and 0 comes back.
int32_t RefBase::GetRequiredInt(std::string_view key, int32_t min) {
  const std::string* cell = RequiredCell(key);
  if (!cell || cell->empty()) return 0;
  const std::optional<int32_t> value = reftext::ParseInt32(*cell);
  if (!value) {
    Refuse(key, cell, "is not a whole number");
    return 0;
  }
  if (*value < min) {
    Refuse(key, cell, "is below " + std::to_string(min));
    return 0;
  }
  return *value;
}

void RefBase::LogEnumError(std::string_view key, std::string_view enumName, std::string_view value) {
  std::string text = "字段名";
  text += key;
  text += ":填写错误 ";
  text += enumName;
  text += "枚举不存在";
  text += value;
  text += "这个值, 将返回一个默认值";
  engine::Log::Error(text);
}

void RefBase::LogParseValueFailed(std::string_view typeName, std::string_view value, std::string_view why) {
  std::string text = "ParseValue type:";
  text += typeName;
  text += ", value:";
  text += value;
  text += ", failed: ";
  text += why;
  engine::Log::Error(text);
}

void RefBase::LogMissingKey(std::string_view typeName, int32_t id) {
  engine::Log::Error("error " + std::string(typeName) + " key:" + std::to_string(id));
}

int32_t RefBase::GetInt(std::string_view key) const {
  const std::string* cell = Cell(key);
  return cell ? reftext::ParseInt32(*cell).value_or(0) : 0;
}

float RefBase::GetFloat(std::string_view key) const {
  const std::string* cell = Cell(key);
  return cell ? reftext::ParseFloat(*cell).value_or(0.0f) : 0.0f;
}

// An empty cell is false without a message; text that ParseBool rejects is logged with its value.
bool RefBase::GetBool(std::string_view key) const {
  const std::string* cell = Cell(key);
  if (!cell || cell->empty()) return false;
  if (auto value = reftext::ParseBool(*cell)) return *value;
  LogColumnError(key, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view key) const {
  const std::string* cell = Cell(key);
  return cell ? *cell : std::string();
}

// Owns the kept records. Growth of the vector moves the unique_ptrs, not the records, so the raw
// pointers in the tables stay valid. The local static is built on first use, whatever the order of
// static initialisation.
std::vector<std::unique_ptr<RefBase>>& RefBase::KeptRecords() {
  static std::vector<std::unique_ptr<RefBase>> records;
  return records;
}

}  // namespace game
