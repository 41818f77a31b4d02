/*
 * Reads a whole SQLite table into memory when a Recordset is built and keeps a current position
 * over those rows. Single-field changes are written straight back to the file by rowid. Each cell
 * is kept as text, or as nothing for NULL, beside a flag saying whether it was stored as a number;
 * that flag decides how Update binds a new value and which cells a numeric FindFirst can match.
 * DataControl opens a Recordset on its database and source, copies the current row into bound
 * TextBoxes, and saves edited boxes before each move. It also draws four navigation buttons on
 * either side of its caption.
 */
#include "platform/qt/tables.h"

#include <sqlite3.h>

#include <filesystem>

#include <QPainter>
#include <QPushButton>

#include "platform/filecase.h"
#include "platform/numtext.h"
#include "platform/qt/application.h"
#include "platform/qt/services.h"

namespace platform {
namespace {

std::string Quote(const std::string& name) {
  // Embedded quotes are doubled, so a"b becomes "a""b" and any name stays one SQL identifier.
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// A number as a bound box shows it: the plain text with a 0 before the point.
std::string FieldNumberText(double v) {
  // For example, ".5" becomes "0.5" and "-.25" becomes "-0.25".
  std::string s = NumberText(v);
  if (s.rfind(".", 0) == 0) return "0" + s;
  if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
  return s;
}

// Closes the connection on every way out of the scope, including a throw.
struct Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close(db);
  }
};

}  // namespace

Recordset::Recordset(const std::string& database, const std::string& table) : database_(database), table_(table) {
  std::error_code ec;
  // This check comes first so that a missing file raises 3024 instead of the 3051 of a failed
  // open.
  if (!std::filesystem::is_regular_file(database, ec)) throw RuntimeError(3024, "找不到文件 '" + database + "'。");
  Db db;
  if (sqlite3_open_v2(database.c_str(), &db.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw RuntimeError(3051, "不能打开文件 '" + database + "'。");
  sqlite3_stmt* stmt = nullptr;
  // The rowid is selected as column 0 so that every row keeps the key Update needs. Column 0 is
  // skipped when the field names are collected.
  const std::string sql = "SELECT rowid, * FROM " + Quote(table) + " ORDER BY rowid";
  if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db.db);
    // A missing table raises 3078; any other prepare failure, such as a file that is not a
    // database, raises 3343.
    if (message.find("no such table") != std::string::npos)
      throw RuntimeError(3078, "找不到输入表或查询 '" + table + "'。");
    throw RuntimeError(3343, "不可识别的数据库格式 '" + database + "'。");
  }
  const int n = sqlite3_column_count(stmt);
  for (int i = 1; i < n; ++i) columns_.push_back(sqlite3_column_name(stmt, i));
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rowids_.push_back(sqlite3_column_int64(stmt, 0));
    std::vector<std::optional<std::string>> row;
    std::vector<bool> numeric;
    for (int i = 1; i < n; ++i) {
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL:
          row.emplace_back(std::nullopt);
          numeric.push_back(false);
          break;
        // Integers and floats are stored as text but flagged as numeric. Floats pass through
        // FieldNumberText so the text matches what Update caches later.
        case SQLITE_INTEGER:
          row.emplace_back(std::to_string(sqlite3_column_int64(stmt, i)));
          numeric.push_back(true);
          break;
        case SQLITE_FLOAT:
          row.emplace_back(FieldNumberText(sqlite3_column_double(stmt, i)));
          numeric.push_back(true);
          break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
          // Text and blob cells become text; a null text pointer becomes "".
          row.emplace_back(std::string(text ? text : ""));
          numeric.push_back(false);
        }
      }
    }
    rows_.push_back(std::move(row));
    numeric_.push_back(std::move(numeric));
  }
  sqlite3_finalize(stmt);
  // A step failure after some rows have been read still throws, so no partly filled recordset
  // survives.
  if (rc != SQLITE_DONE) throw RuntimeError(3343, "不可识别的数据库格式 '" + database + "'。");
  pos_ = 0;
}

void Recordset::MoveFirst() {
  if (rows_.empty()) throw RuntimeError(3021, "无当前记录。");
  pos_ = 0;
}

void Recordset::MoveLast() {
  if (rows_.empty()) throw RuntimeError(3021, "无当前记录。");
  pos_ = RecordCount() - 1;
}

void Recordset::MoveNext() {
  if (Eof()) throw RuntimeError(3021, "无当前记录。");
  ++pos_;
}

void Recordset::MovePrevious() {
  if (Bof()) throw RuntimeError(3021, "无当前记录。");
  --pos_;
}

int Recordset::Column(const std::string& field) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (equal_nocase(columns_[i], field)) return static_cast<int>(i);
  return -1;
}

int Recordset::Require(const std::string& field) const {
  const int c = Column(field);
  // The field name is checked before the position, so an unknown name raises 3265 even when there
  // is no current record.
  if (c < 0) throw RuntimeError(3265, "在集合中找不到项目 '" + field + "'。");
  if (Bof() || Eof()) throw RuntimeError(3021, "无当前记录。");
  return c;
}

std::string Recordset::Text(const std::string& field) const {
  const int c = Require(field);
  // A NULL cell reads as "".
  return rows_[pos_][c].value_or(std::string());
}

double Recordset::Number(const std::string& field) const { return Val(Text(field)); }

void Recordset::Update(const std::string& field, const std::string& text) {
  const int c = Require(field);
  Db db;
  // The file is reopened read-write for each update. The cached row changes only after the step
  // has succeeded, so memory and file agree.
  if (sqlite3_open_v2(database_.c_str(), &db.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw RuntimeError(3051, "不能打开文件 '" + database_ + "'。");
  const std::string sql = "UPDATE " + Quote(table_) + " SET " + Quote(columns_[c]) + " = ? WHERE rowid = ?";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db.db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw RuntimeError(3027, "不能更新。数据库或对象为只读。");
  // A value is bound as a number only when the cell was numeric and the new text is a number. For
  // example, "2.5" in a numeric cell binds 2.5, "abc" binds as text, and a NULL cell always takes
  // text.
  const bool numeric = numeric_[pos_][c] && IsNumber(text);
  if (numeric)
    sqlite3_bind_double(stmt, 1, Val(text));
  else
    sqlite3_bind_text(stmt, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(stmt, 2, rowids_[pos_]);
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw RuntimeError(3027, "不能更新。数据库或对象为只读。");
  // The cache is reformatted the way the constructor formats it: ".5" is stored as 0.5 and cached
  // as "0.5".
  rows_[pos_][c] = numeric ? FieldNumberText(Val(text)) : text;
}

bool Recordset::FindFirst(const std::string& field, double value) {
  return FindFirstWhere(field, [&](int row, int column, const std::string& v) {
    // Only numeric cells can match a number, so a text cell holding "5" never matches 5.
    return numeric_[row][column] && Val(v) == value;
  });
}

bool Recordset::FindFirst(const std::string& field, const std::string& value) {
  // The match ignores case, and numeric cells are compared by their text.
  return FindFirstWhere(field, [&](int, int, const std::string& v) { return equal_nocase(v, value); });
}

bool Recordset::FindFirstWhere(const std::string& field,
                               const std::function<bool(int row, int column, const std::string& value)>& match) {
  const int c = Column(field);
  if (c < 0) throw RuntimeError(3265, "在集合中找不到项目 '" + field + "'。");
  for (int i = 0; i < RecordCount(); ++i) {
    const auto& v = rows_[i][c];
    // NULL cells never match.
    if (v && match(i, c, *v)) {
      pos_ = i;
      no_match_ = false;
      return true;
    }
  }
  no_match_ = true;
  // When nothing matches, the position is left at RecordCount, one past the last row, with
  // no_match_ set.
  pos_ = RecordCount();
  return false;
}

// --- DataControl -------------------------------------------------------------

DataControl::DataControl(QWidget* container) : Control<QWidget>(container) {
  setFocusPolicy(Qt::NoFocus);
  // The buttons take no focus and are not auto-default, so Enter never presses them. Each click
  // runs its move inside RunHandler.
  const char* arrows[4] = {"|◀", "◀", "▶", "▶|"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(arrows[i]), this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    buttons_[i] = b;
  }
  connect(static_cast<QPushButton*>(buttons_[0]), &QPushButton::clicked, this, [this] { RunHandler([this] { MoveFirst(); }); });
  connect(static_cast<QPushButton*>(buttons_[1]), &QPushButton::clicked, this, [this] { RunHandler([this] { MovePrevious(); }); });
  connect(static_cast<QPushButton*>(buttons_[2]), &QPushButton::clicked, this, [this] { RunHandler([this] { MoveNext(); }); });
  connect(static_cast<QPushButton*>(buttons_[3]), &QPushButton::clicked, this, [this] { RunHandler([this] { MoveLast(); }); });
  width_ = 2775, height_ = 345;
  Place();
  Restyle();
  Layout();
}

DataControl::~DataControl() = default;

void DataControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void DataControl::Bind(TextBox* box, const std::string& field) {
  // The box's current text is remembered as shown. If the recordset is already open, the current
  // row is shown at once.
  bindings_.push_back({box, field, box->Text()});
  if (recordset_) Show();
}

void DataControl::Refresh() {
  // tried_ is set even when opening fails, so OpenIfClosed never retries. The old recordset is
  // dropped first, so a failed reopen leaves none, and the error goes to a message box instead of
  // being thrown.
  tried_ = true;
  recordset_.reset();
  try {
    auto rs = std::make_unique<Recordset>(NativePath(database_), source_);
    recordset_ = std::move(rs);
  } catch (const RuntimeError& e) {
    MsgBox(e.what(), vbExclamation, "");
    return;
  }
  Show();
}

void DataControl::OpenIfClosed() {
  if (!tried_ && !database_.empty()) Refresh();
}

void DataControl::Show() {
  if (!recordset_) return;
  // With no current row, every bound box is cleared; a field the table lacks also shows "".
  const bool row = !recordset_->Bof() && !recordset_->Eof();
  for (auto& b : bindings_) {
    std::string text;
    if (row && recordset_->HasField(b.field)) text = recordset_->Text(b.field);
    // shown is compared by Save, so only boxes whose text the user changed are written.
    b.shown = text;
    if (b.box) b.box->SetText(text);
  }
}

void DataControl::Save() {
  // Nothing is saved when the recordset is read-only, closed or off any row.
  if (!recordset_ || read_only_ || recordset_->Bof() || recordset_->Eof()) return;
  for (auto& b : bindings_) {
    if (!b.box || !recordset_->HasField(b.field)) continue;
    const std::string now = b.box->Text();
    if (now != b.shown) recordset_->Update(b.field, now);
  }
}

void DataControl::MoveFirst() {
  if (!recordset_ || recordset_->RecordCount() == 0) return;
  Save();
  recordset_->MoveFirst();
  Show();
}

void DataControl::MoveLast() {
  if (!recordset_ || recordset_->RecordCount() == 0) return;
  Save();
  recordset_->MoveLast();
  Show();
}

void DataControl::MoveNext() {
  if (!recordset_ || recordset_->RecordCount() == 0) return;
  Save();
  // Moves stop at the ends: Next on the last row stays there but still saves and shows the row
  // again, so the buttons never leave the position past the end.
  if (recordset_->AbsolutePosition() < recordset_->RecordCount() - 1) recordset_->MoveNext();
  Show();
}

void DataControl::MovePrevious() {
  if (!recordset_ || recordset_->RecordCount() == 0) return;
  Save();
  if (recordset_->AbsolutePosition() > 0) recordset_->MovePrevious();
  Show();
}

void DataControl::Restyle() {
  ControlBase::Restyle();
  for (QWidget* b : buttons_)
    if (b) b->setFont(ToQFont(FontSpec{"宋体", 9}));
}

void DataControl::Layout() {
  const int h = height();
  // The buttons are square at the control's height, with a minimum of 12 px; two sit at the left
  // edge and two at the right.
  const int w = std::max(12, h);
  buttons_[0]->setGeometry(0, 0, w, h);
  buttons_[1]->setGeometry(w, 0, w, h);
  buttons_[2]->setGeometry(width() - 2 * w, 0, w, h);
  buttons_[3]->setGeometry(width() - w, 0, w, h);
}

void DataControl::resizeEvent(QResizeEvent* e) {
  Control<QWidget>::resizeEvent(e);
  Layout();
}

void DataControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ToQColor(back_color_));
  p.setPen(QColor(128, 128, 128));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const int w = std::max(12, height());
  // The caption gets the room between the button pairs, with a 2 px gap on each side.
  const QRect text_room = rect().adjusted(2 * w + 2, 0, -2 * w - 2, 0);
  p.setFont(ToQFont(font_));
  p.setPen(ToQColor(fore_color_));
  p.drawText(text_room, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(caption_));
}

}  // namespace platform
