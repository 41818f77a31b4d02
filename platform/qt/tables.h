// The rolled-section tables: a table of an SQLite database file beside the
// program (the file keeps the name the programs give it, "ian.mdb" and the
// like; tables and fields are named as the programs name them, matched
// without regard to case), read row by row through a Recordset, and the data
// control that browses one with a navigator bar and shows the current row in
// bound text boxes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/qt/controls.h"

namespace platform {

// The rows of one table, in the table's own order, with a current row.
// Opening fails with RuntimeError 3024 (no such database file) or 3078 (no
// such table); reading a field of no current row raises 3021, an unknown
// field 3265.
class Recordset {
 public:
  Recordset(const std::string& database, const std::string& table);

  int RecordCount() const { return static_cast<int>(rows_.size()); }
  // Before the first row / after the last one (both when the table is empty).
  bool Bof() const { return pos_ < 0 || rows_.empty(); }
  bool Eof() const { return pos_ >= RecordCount(); }
  int AbsolutePosition() const { return Bof() || Eof() ? -1 : pos_; }
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();

  std::vector<std::string> FieldNames() const { return columns_; }
  bool HasField(const std::string& field) const { return Column(field) >= 0; }
  // A field of the current row as text (numbers in their plain text with a 0
  // before the point, NULL as ""), or as a number (Val of that text).
  std::string Text(const std::string& field) const;
  double Number(const std::string& field) const;
  // Writes a field of the current row back to the file.
  void Update(const std::string& field, const std::string& text);

  // Makes the first row whose field equals `value` current; false (and no
  // current row) when there is none.
  bool FindFirst(const std::string& field, double value);
  bool FindFirst(const std::string& field, const std::string& value);
  // True after a FindFirst that found nothing.
  bool NoMatch() const { return no_match_; }

 private:
  // Moves to the first row whose field value matches; false (and no current row) when none does.
  bool FindFirstWhere(const std::string& field,
                      const std::function<bool(int row, int column, const std::string& value)>& match);
  int Column(const std::string& field) const;
  int Require(const std::string& field) const;

  std::string database_, table_;
  std::vector<std::string> columns_;
  std::vector<long long> rowids_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
  std::vector<std::vector<bool>> numeric_;
  int pos_ = -1;
  bool no_match_ = false;
};

// The data control: a navigator bar (first, previous, caption, next, last)
// over a Recordset. It opens its table when its form has loaded (or on
// Refresh) and shows the first row in the bound text boxes; a failure to open
// is reported in a message box and the boxes keep their text. A bound box
// whose text was changed writes it back when the control leaves the row.
class DataControl : public Control<QWidget> {
 public:
  explicit DataControl(QWidget* container);
  ~DataControl() override;

  std::string Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  std::string DatabaseName() const { return database_; }
  void SetDatabaseName(const std::string& path) { database_ = path; }
  std::string RecordSource() const { return source_; }
  void SetRecordSource(const std::string& table) { source_ = table; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on) { read_only_ = on; }

  // Shows `field` of the current row in `box`.
  void Bind(TextBox* box, const std::string& field);
  // Opens (again) the database and the table at the first row.
  void Refresh();
  bool IsOpen() const { return recordset_ != nullptr; }
  // The open table (nullptr when it is not open).
  Recordset* RecordsetOf() const { return recordset_.get(); }

  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();

  // Opens the table unless it is open (the form does this after its load).
  void OpenIfClosed();

 protected:
  void Restyle() override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Binding {
    QPointer<TextBox> box;
    std::string field;
    std::string shown;
  };
  void Show();
  void Save();
  void Layout();

  std::string caption_, database_, source_;
  bool read_only_ = false;
  bool tried_ = false;
  std::unique_ptr<Recordset> recordset_;
  std::vector<Binding> bindings_;
  QWidget* buttons_[4];
};

}  // namespace platform
