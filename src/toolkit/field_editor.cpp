#include "toolkit/field_editor.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/cp437.hpp"

namespace mulvorak {
namespace {

// What a key does in the editor. The keys are looked up in kKeyRules; a key no rule names
// is refused if it is an extended key, else entered as a character.
enum class Action {
  Leave,          // Esc: nothing handed back
  Accept,         // F1, F3, F4, PgDn
  Left,           // Left, Backspace (deletes nothing)
  PreviousField,  // Up, Shift+Tab
  Right,
  NextField,   // Down
  EnterOrTab,  // next field, or accept in the last field
  ToggleInsert,
  Delete,
  ClearToEnd,  // End
  Home,
  Refuse,          // the bell
  EnterCharacter,  // an ordinary key, if a field can hold its character
};

struct KeyRule {
  Key key;
  Action action;
};

constexpr KeyRule kKeyRules[] = {
    {keys::kEsc, Action::Leave},
    {keys::F(3), Action::Accept},
    {keys::F(4), Action::Accept},
    {keys::kBackspace, Action::Left},
    {keys::kLeft, Action::Left},
    {keys::kUp, Action::PreviousField},
    {keys::kRight, Action::Right},
    {keys::kDown, Action::NextField},
    {keys::kEnter, Action::EnterOrTab},
    {keys::kTab, Action::EnterOrTab},
    {keys::kShiftTab, Action::PreviousField},
    {keys::kIns, Action::ToggleInsert},
    {keys::kDel, Action::Delete},
    {keys::kEnd, Action::ClearToEnd},
    {keys::kPgDn, Action::Accept},
    {keys::F(1), Action::Accept},
    {keys::kHome, Action::Home},
};

// Characters a field can never hold: the data file keeps each value between double quotes
// on a line of its own, so a quote or a line feed would break the file (CR is Enter and NUL
// an extended key before this test is reached), and a control code would reach the printer
// as one. Codes outside 1-255 are no code page 437 character at all.
bool CharacterRefused(int ch) {
  return ch < 1 || ch > 255 || ch == '"' || IsCp437Control(static_cast<unsigned char>(ch));
}

Action Classify(Key key) {
  for (const KeyRule& rule : kKeyRules) {
    if (key == rule.key) return rule.action;
  }
  // Every other extended key (F2, F5-F12, PgUp, ...) and what no field can hold.
  if (key.ch == 0) return Action::Refuse;
  return CharacterRefused(key.ch) ? Action::Refuse : Action::EnterCharacter;
}

struct WorkField {
  int row, first, width;
  std::string text;  // exactly width characters
  int textEnd;       // position of the last character that belongs to the text, 0 if none
  int cursor = 1;    // 1..width
};

class Editor {
 public:
  Editor(Console& console, const std::vector<FieldSpec>& table,
         const std::vector<std::string>& texts, int startField)
      : console_(console), screen_(console.screen) {
    fields_.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      const FieldSpec& place = table[i];
      // A field whose last column lies before its first is a fault of the mask's table;
      // it is taken as one column wide so that the editor stays within its texts.
      WorkField field{place.row, place.first, std::max(1, place.last - place.first + 1), {}, 0};
      field.text = i < texts.size() ? texts[i] : std::string();
      field.text.resize(static_cast<std::size_t>(field.width), ' ');  // cut or blank-pad
      const std::size_t lastNonBlank = field.text.find_last_not_of(' ');
      field.textEnd = lastNonBlank == std::string::npos ? 0 : static_cast<int>(lastNonBlank) + 1;
      fields_.push_back(std::move(field));
    }
    f_ = std::clamp(startField, 1, Count());  // a start field outside the mask: the nearest field
    GoToFieldStart();
  }

  // The key loop; returns the action that ended it (Leave or Accept) and the key behind it.
  Key Run(Action& ending) {
    ShowFieldsFromCurrent();
    for (;;) {
      screen_.SetCursor(row_, col_);
      screen_.SetCursorShape(insert_ ? CursorShape::Block : CursorShape::Underline);
      screen_.ShowCursor(true);
      const Key key = console_.ReadKey();
      const Action action = Act(key);
      if (action == Action::Leave || action == Action::Accept) {
        ending = action;
        return key;
      }
    }
  }

  int CurrentField() const { return f_; }

  // The working texts with every comma turned into a point.
  std::vector<std::string> AcceptedTexts() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const WorkField& field : fields_) {
      std::string text = field.text;
      std::replace(text.begin(), text.end(), ',', '.');
      out.push_back(std::move(text));
    }
    return out;
  }

 private:
  int Count() const { return static_cast<int>(fields_.size()); }
  WorkField& Current() { return fields_[static_cast<std::size_t>(f_ - 1)]; }

  // Performs the key; the ending actions are only reported back.
  Action Act(Key key) {
    const Action action = Classify(key);
    switch (action) {
      case Action::Leave:
      case Action::Accept: break;
      case Action::Left: CursorLeft(); break;
      case Action::PreviousField:
        f_ = f_ == 1 ? Count() : f_ - 1;
        GoToFieldStart();
        break;
      case Action::Right: CursorRight(); break;
      case Action::NextField:
        f_ = f_ == Count() ? 1 : f_ + 1;
        GoToFieldStart();
        break;
      case Action::EnterOrTab:
        if (f_ == Count()) return Action::Accept;
        ++f_;
        GoToFieldStart();
        break;
      case Action::ToggleInsert: insert_ = !insert_; break;
      case Action::Delete: Delete(); break;
      case Action::ClearToEnd: ClearToEnd(); break;
      case Action::Home:
        f_ = 1;
        GoToFieldStart();
        break;
      case Action::Refuse: console_.Bell(); break;
      case Action::EnterCharacter: EnterCharacter(static_cast<unsigned char>(key.ch)); break;
    }
    return action;
  }

  void GoToFieldStart() {
    WorkField& field = Current();
    row_ = field.row;
    col_ = field.first;
    field.cursor = 1;
  }

  void CursorLeft() {
    WorkField& field = Current();
    if (field.cursor > 1) {
      --field.cursor;
      --col_;
      return;
    }
    // From position 1 of any field to the last position of the last field.
    f_ = Count();
    WorkField& last = Current();
    last.cursor = last.width;
    row_ = last.row;
    col_ = last.first + last.width - 1;
  }

  void CursorRight() {
    WorkField& field = Current();
    if (field.cursor >= field.width) return;
    ++field.cursor;
    ++col_;
  }

  void EnterCharacter(unsigned char k) {
    WorkField& field = Current();
    const auto at = static_cast<std::size_t>(field.cursor - 1);
    if (!insert_ || field.cursor > field.textEnd) {
      field.text[at] = static_cast<char>(k);
      field.textEnd = std::max(field.textEnd, field.cursor);
      screen_.Write(row_, col_, std::string(1, static_cast<char>(k)));
      CursorRight();
      return;
    }
    if (field.textEnd == field.width) {  // full: nothing can be pushed out
      console_.Bell();
      return;
    }
    // The last character is a blank (the text ends before it) and is dropped.
    field.text.pop_back();
    field.text.insert(at, 1, static_cast<char>(k));
    ++field.textEnd;
    ShowFieldsFromCurrent();
    CursorRight();
  }

  void Delete() {
    WorkField& field = Current();
    if (field.cursor > field.textEnd) return;
    field.text.erase(static_cast<std::size_t>(field.cursor - 1), 1);
    field.text.push_back(' ');
    --field.textEnd;
    ShowFieldsFromCurrent();
  }

  void ClearToEnd() {
    WorkField& field = Current();
    if (field.cursor > field.textEnd) return;
    for (int p = field.cursor; p <= field.textEnd; ++p)
      field.text[static_cast<std::size_t>(p - 1)] = ' ';
    field.textEnd = field.cursor - 1;
    ShowFieldsFromCurrent();
  }

  // Fields f..n; those before f are the caller's drawing (or unchanged since this call drew them).
  void ShowFieldsFromCurrent() {
    screen_.ShowCursor(false);
    for (int i = f_; i <= Count(); ++i) {
      const WorkField& field = fields_[static_cast<std::size_t>(i - 1)];
      screen_.Write(field.row, field.first, field.text);
    }
  }

  Console& console_;
  Screen& screen_;
  std::vector<WorkField> fields_;
  int f_ = 1;
  int row_ = 1, col_ = 1;  // the cursor's screen place
  bool insert_ = false;
};

}  // namespace

EditResult EditFields(Console& console, const std::vector<FieldSpec>& fields,
                      std::vector<std::string>& texts, ColourPair colours, int startField) {
  const EditResult escaped{EditEnd::kEscaped, 0, startField};
  if (fields.empty()) return escaped;  // no mask to edit: the same as leaving it
  Editor editor(console, fields, texts, startField);
  SetColours(console.screen, colours);
  // The working texts stay visible from outside for as long as the edit runs.
  struct Publish {
    Console& console;
    ~Publish() { console.openEdit = {}; }
  } publish{console};
  console.openEdit = {&texts, [&editor] { return editor.AcceptedTexts(); }};
  Action ending = Action::Leave;
  const Key key = editor.Run(ending);
  if (ending == Action::Leave) {
    EditResult left = escaped;
    left.working = editor.AcceptedTexts();
    return left;
  }
  std::vector<std::string> accepted = editor.AcceptedTexts();
  if (texts.size() < accepted.size()) texts.resize(accepted.size());
  std::copy(accepted.begin(), accepted.end(), texts.begin());
  return {EditEnd::kAccepted, keys::FunctionKeyNumber(key), editor.CurrentField()};
}

}  // namespace mulvorak
