#pragma once
// Test support: what a user sees wrong in a window as it opens, told as sentences naming the
// window and the control. A control cut by its parent or the window by the screen's work area,
// two controls over each other, a button, check box or label smaller than its text, a mnemonic
// "&" shown as a letter, a window stacked below its parent (or, being modal, not tied to it, so
// that a window manager may put it behind). The toolkit's own warnings and failed assertions are
// caught by `ToolkitComplaints` while it lives. GTK and X are reached by name, as the modal
// watch does: no X header here.
#include <dlfcn.h>
#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gui::testing {

namespace layout_detail {

inline std::string Name(const wxWindow& w) {
  std::string kind = w.GetClassInfo() != nullptr ? std::string(wxString(w.GetClassInfo()->GetClassName()).utf8_string()) : "window";
  std::string text = w.GetLabel().utf8_string();
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return kind + " " + std::to_string(w.GetId()) + (text.empty() ? "" : " \"" + text + "\"");
}

// A mnemonic shown as a character: "&" before a letter or digit in what the control draws.
inline bool ShowsMnemonic(const wxString& shown) {
  for (std::size_t i = 0; i + 1 < shown.length(); ++i)
    if (shown[i] == '&' && wxIsalnum(shown[i + 1])) return true;
  return false;
}

// Composite controls lay out their own parts; their children are theirs, not the dialog's.
inline bool OwnsItsChildren(const wxWindow& w) {
  if (dynamic_cast<const wxGrid*>(&w) != nullptr) return true;
  return dynamic_cast<const wxControl*>(&w) != nullptr && dynamic_cast<const wxBookCtrlBase*>(&w) == nullptr &&
         dynamic_cast<const wxStaticBox*>(&w) == nullptr;
}

inline bool IsScrolled(const wxWindow& w) { return dynamic_cast<const wxScrollHelperBase*>(&w) != nullptr; }

inline int TextWidth(const wxWindow& w, const wxString& text) {
  int width = 0;
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) width = std::max(width, w.GetTextExtent(lines.GetNextToken()).x);
  return width;
}

inline void CheckText(const wxWindow& w, const std::string& where, std::vector<std::string>& faults) {
  const wxSize size = w.GetSize();
  const auto* control = dynamic_cast<const wxControl*>(&w);
  if (control == nullptr) return;
  const wxString shown = control->GetLabelText();
  if (dynamic_cast<const wxStaticText*>(&w) != nullptr || dynamic_cast<const wxButton*>(&w) != nullptr ||
      dynamic_cast<const wxCheckBox*>(&w) != nullptr || dynamic_cast<const wxRadioButton*>(&w) != nullptr ||
      dynamic_cast<const wxToggleButton*>(&w) != nullptr || dynamic_cast<const wxStaticBox*>(&w) != nullptr) {
    if (ShowsMnemonic(shown)) faults.push_back(where + " shows its mnemonic as \"&\"");
  }
  const auto strings = [&](const wxItemContainerImmutable& items) {
    for (unsigned i = 0; i < items.GetCount(); ++i)
      if (ShowsMnemonic(items.GetString(i))) faults.push_back(where + " lists \"" + items.GetString(i).utf8_string() + "\"");
  };
  if (const auto* c = dynamic_cast<const wxChoice*>(&w)) strings(*c);
  if (const auto* c = dynamic_cast<const wxListBox*>(&w)) strings(*c);
  if (const auto* c = dynamic_cast<const wxComboBox*>(&w)) strings(*c);
  if (const auto* g = dynamic_cast<const wxGrid*>(&w)) {
    for (int c = 0; c < g->GetNumberCols(); ++c)
      if (ShowsMnemonic(g->GetColLabelValue(c))) faults.push_back(where + " has the column \"" + g->GetColLabelValue(c).utf8_string() + "\"");
    // A column narrower than its label cuts it.
    if (g->GetColLabelSize() > 0)
      for (int c = 0; c < g->GetNumberCols(); ++c)
        if (g->GetColSize(c) > 0 && g->GetColSize(c) + 2 < TextWidth(*g, g->GetColLabelValue(c)))
          faults.push_back(where + " cuts its column \"" + g->GetColLabelValue(c).utf8_string() + "\"");
  }
  if (shown.empty()) {
    // A button shows its words or its picture.
    if (const auto* b = dynamic_cast<const wxAnyButton*>(&w); b != nullptr && !b->GetBitmap().IsOk())
      faults.push_back(where + " is blank");
    return;
  }
  const int text_width = TextWidth(w, shown);
  const int text_height = w.GetTextExtent("Xg").y;
  if (dynamic_cast<const wxButton*>(&w) != nullptr || dynamic_cast<const wxToggleButton*>(&w) != nullptr) {
    if (size.x < text_width + 4 || size.y < text_height)
      faults.push_back(where + " is " + std::to_string(size.x) + " x " + std::to_string(size.y) + " px, smaller than its text");
  } else if (dynamic_cast<const wxCheckBox*>(&w) != nullptr || dynamic_cast<const wxRadioButton*>(&w) != nullptr) {
    if (size.x < text_width + 12 || size.y < text_height - 2)
      faults.push_back(where + " is " + std::to_string(size.x) + " x " + std::to_string(size.y) + " px, smaller than its text");
  } else if (dynamic_cast<const wxStaticText*>(&w) != nullptr) {
    // A label that wraps is as wide as it was made; only one cut short of its own words fails.
    const wxSize best = w.GetBestSize();
    if (size.x + 1 < std::min(best.x, text_width) || size.y + 1 < std::min(best.y, text_height))
      faults.push_back(where + " is " + std::to_string(size.x) + " x " + std::to_string(size.y) + " px, smaller than its text");
  }
}

// Whether `w` shows inside `top` now: it and its parents shown, and on the current page of each
// book it lies in.
inline bool Visible(const wxWindow& w, const wxWindow& top) {
  for (const wxWindow* at = &w; at != nullptr && at != &top; at = at->GetParent()) {
    if (!at->IsShown()) return false;
    if (const auto* book = dynamic_cast<const wxBookCtrlBase*>(at->GetParent()); book != nullptr && book->GetCurrentPage() != at)
      if (book->FindPage(at) != wxNOT_FOUND) return false;
  }
  return true;
}

// `w`'s rectangle in the client coordinates of `top`, from the positions the layout gave (the
// toolkit places pages it has not shown yet only when they show).
inline wxRect InTop(const wxWindow& w, const wxWindow& top) {
  wxRect r = w.GetRect();
  for (const wxWindow* p = w.GetParent(); p != nullptr && p != &top; p = p->GetParent())
    r.Offset(p->GetPosition() + p->GetClientAreaOrigin());
  return r;
}

struct Leaf {
  const wxWindow* window;
  wxRect rect, clip;
  bool scrolled;
};

inline void Leaves(const wxWindow& at, const wxWindow& top, std::vector<Leaf>& out, const std::string& window,
                   std::vector<std::string>& faults) {
  for (const wxWindow* c : at.GetChildren()) {
    if (c->IsTopLevel() || !Visible(*c, top)) continue;
    CheckText(*c, window + ": " + Name(*c), faults);
    if (dynamic_cast<const wxStaticBox*>(c) == nullptr && (OwnsItsChildren(*c) || c->GetChildren().empty())) {
      // A frame's status bar and tool bar stand outside its client area, where it puts them.
      const bool frame_bar = c->GetParent() == &top && (dynamic_cast<const wxStatusBar*>(c) != nullptr || dynamic_cast<const wxToolBar*>(c) != nullptr);
      Leaf leaf{c, InTop(*c, top), frame_bar ? InTop(*c, top) : wxRect(wxPoint(0, 0), top.GetClientSize()), false};
      for (const wxWindow* p = c->GetParent(); p != nullptr && p != &top; p = p->GetParent()) {
        leaf.clip.Intersect(wxRect(InTop(*p, top).GetPosition() + p->GetClientAreaOrigin(), p->GetClientSize()));
        leaf.scrolled = leaf.scrolled || IsScrolled(*p);
      }
      out.push_back(leaf);
    }
    if (!OwnsItsChildren(*c)) Leaves(*c, top, out, window, faults);
  }
}

inline std::string Size(const wxRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + " x " + std::to_string(r.height);
}

inline void CheckChildren(const wxWindow& top, const std::string& window, std::vector<std::string>& faults) {
  std::vector<Leaf> leaves;
  Leaves(top, top, leaves, window, faults);
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const Leaf& a = leaves[i];
    const std::string where = window + ": " + Name(*a.window);
    // An empty label or panel of no size shows nothing to cut or to cover.
    if (a.rect.width <= 2 || a.rect.height <= 2) continue;
    wxRect inner = a.rect;
    inner.Deflate(1);
    if (!a.scrolled && !a.clip.Contains(inner))
      faults.push_back(where + " at " + Size(a.rect) + " is cut to " + Size(wxRect(a.rect).Intersect(a.clip)));
    wxRect sa = wxRect(a.rect).Intersect(a.clip);
    sa.Deflate(1);
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      const Leaf& b = leaves[j];
      if (b.rect.width <= 2 || b.rect.height <= 2) continue;
      wxRect sb = wxRect(b.rect).Intersect(b.clip);
      sb.Deflate(1);
      if (sa.width > 0 && sa.height > 0 && sb.width > 0 && sb.height > 0 && sa.Intersects(sb))
        faults.push_back(where + " and " + Name(*b.window) + " lie over each other");
    }
  }
}

// Every page of every book of `top` in turn (the books of pages not shown on their own pages'
// turn), each checked as it would show; the pages chosen before are chosen again after.
inline void CheckPages(wxWindow& top, const std::string& window, std::vector<std::string>& faults) {
  std::vector<wxBookCtrlBase*> books;
  std::function<void(wxWindow&)> find = [&](wxWindow& at) {
    for (wxWindow* c : at.GetChildren()) {
      if (c->IsTopLevel()) continue;
      if (auto* b = dynamic_cast<wxBookCtrlBase*>(c); b != nullptr && Visible(*b, top)) books.push_back(b);
      find(*c);
    }
  };
  find(top);
  for (wxBookCtrlBase* book : books) {
    const int was = book->GetSelection();
    for (std::size_t page = 0; page < book->GetPageCount(); ++page) {
      if (static_cast<int>(page) == was) continue;
      book->ChangeSelection(page);
      CheckChildren(top, window + " page \"" + book->GetPageText(page).utf8_string() + "\"", faults);
    }
    if (was != wxNOT_FOUND) book->ChangeSelection(static_cast<std::size_t>(was));
  }
}

// The X window of a toolkit window, and the top-level windows of the screen bottom to top.
inline unsigned long XidOf(const wxWindow& w) {
  using WidgetWindow = void* (*)(void*);
  using Xid = unsigned long (*)(void*);
  static const auto widget_window = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static const auto xid = reinterpret_cast<Xid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (widget_window == nullptr || xid == nullptr || w.GetHandle() == nullptr) return 0;
  void* gdk = widget_window(w.GetHandle());
  return gdk != nullptr ? xid(gdk) : 0;
}

// Where the window `xid` (or the window manager's frame around it) stands in the screen's stack,
// counted from the bottom; -1 when it is not on the screen.
inline int StackPlace(unsigned long xid) {
  using DefaultDisplay = void* (*)();
  using XDisplayOf = void* (*)(void*);
  using Root = unsigned long (*)(void*);
  using Query = int (*)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned int*);
  using Free = int (*)(void*);
  static const auto gdk_display = reinterpret_cast<DefaultDisplay>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
  static const auto x_display = reinterpret_cast<XDisplayOf>(dlsym(RTLD_DEFAULT, "gdk_x11_display_get_xdisplay"));
  static const auto root = reinterpret_cast<Root>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
  static const auto query = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "XQueryTree"));
  static const auto free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "XFree"));
  if (!gdk_display || !x_display || !root || !query || !free || xid == 0) return -1;
  void* display = x_display(gdk_display());
  const unsigned long screen_root = root(display);
  const auto children_of = [&](unsigned long window, unsigned long& parent) {
    unsigned long root_back = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> list;
    if (query(display, window, &root_back, &parent, &children, &count) != 0 && children != nullptr)
      list.assign(children, children + count);
    if (children != nullptr) free(children);
    return list;
  };
  unsigned long at = xid, parent = 0;
  for (int depth = 0; depth < 8; ++depth, at = parent) {
    children_of(at, parent);
    if (parent == 0) return -1;
    if (parent == screen_root) break;
  }
  unsigned long ignored = 0;
  const std::vector<unsigned long> stack = children_of(screen_root, ignored);
  const auto it = std::find(stack.begin(), stack.end(), at);
  return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
}

inline const wxTopLevelWindow* TopOf(const wxWindow* w) {
  while (w != nullptr && !w->IsTopLevel()) w = w->GetParent();
  return dynamic_cast<const wxTopLevelWindow*>(w);
}

}  // namespace layout_detail

// The faults of `top` as it shows now.
inline std::vector<std::string> LayoutFaults(wxTopLevelWindow& top) {
  using namespace layout_detail;
  std::vector<std::string> faults;
  const std::string window = "\"" + top.GetTitle().utf8_string() + "\"";
  if (ShowsMnemonic(top.GetTitle())) faults.push_back(window + " shows a mnemonic in its title");
  if (top.GetTitle().Trim().EndsWith("-")) faults.push_back(window + " ends its title in a dash");
  const int at = wxDisplay::GetFromWindow(&top);
  const wxRect work = wxDisplay(at == wxNOT_FOUND ? 0 : static_cast<unsigned>(at)).GetClientArea();
  wxRect r = top.GetRect();
  // A maximised window's border lies just beyond the screen, where the window manager hides it.
  if (!work.Contains(wxRect(r).Deflate(top.IsMaximized() ? 2 : 0)))
    faults.push_back(window + " at " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + " x " +
                     std::to_string(r.height) + " is cut by the screen's " + std::to_string(work.width) + " x " +
                     std::to_string(work.height));
  if (const wxTopLevelWindow* parent = TopOf(top.GetParent())) {
    const int mine = StackPlace(XidOf(top)), theirs = StackPlace(XidOf(*parent));
    if (mine >= 0 && theirs >= 0 && mine < theirs) faults.push_back(window + " opened below its parent");
    using TransientFor = void* (*)(void*);
    static const auto transient_for = reinterpret_cast<TransientFor>(dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
    if (transient_for != nullptr && top.GetHandle() != nullptr && transient_for(top.GetHandle()) != parent->GetHandle())
      faults.push_back(window + " is not held above its parent (a window manager may put it behind)");
  } else if (const auto* dialog = dynamic_cast<const wxDialog*>(&top); dialog != nullptr && dialog->IsModal()) {
    faults.push_back(window + " is modal without a parent (a window manager may put it behind the main window)");
  }
  CheckChildren(top, window, faults);
  CheckPages(top, window, faults);
  std::sort(faults.begin(), faults.end());
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  return faults;
}

// The toolkit's warnings, critical messages and failed assertions while this lives. GTK logs
// through GLib's structured log, whose writer a process may set once: the first of these sets
// it, and it hands every message on to GLib's own writer as well.
class ToolkitComplaints {
 public:
  ToolkitComplaints() {
    static const bool writing = [] {
      using SetWriter = void (*)(Writer, void*, void (*)(void*));
      const auto set_writer = reinterpret_cast<SetWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
      if (set_writer != nullptr) set_writer(&Write, nullptr, nullptr);
      return set_writer != nullptr;
    }();
    (void)writing;
    previous_ = wxSetAssertHandler(&Asserted);
    Current() = this;
  }
  ~ToolkitComplaints() {
    wxSetAssertHandler(previous_);
    Current() = nullptr;
  }
  ToolkitComplaints(const ToolkitComplaints&) = delete;
  ToolkitComplaints& operator=(const ToolkitComplaints&) = delete;

  // What was said since the last call.
  std::vector<std::string> Take() { return std::exchange(heard_, {}); }

 private:
  struct Field {
    const char* key;
    const void* value;
    long length;
  };
  using Writer = int (*)(int, const Field*, std::size_t, void*);
  static ToolkitComplaints*& Current() {
    static ToolkitComplaints* current = nullptr;
    return current;
  }
  static int Write(int level, const Field* fields, std::size_t count, void* data) {
    constexpr int kCritical = 1 << 3, kWarning = 1 << 4;
    if (ToolkitComplaints* self = Current(); self != nullptr && (level & (kCritical | kWarning)) != 0) {
      std::string domain, message;
      for (std::size_t i = 0; i < count; ++i) {
        const std::string key = fields[i].key;
        const auto text = [&] {
          const char* v = static_cast<const char*>(fields[i].value);
          return fields[i].length < 0 ? std::string(v) : std::string(v, static_cast<std::size_t>(fields[i].length));
        };
        if (key == "GLIB_DOMAIN") domain = text();
        if (key == "MESSAGE") message = text();
      }
      // The toolkit's own domains; the desktop's settings store (absent on a test server) is not ours.
      // Its size-allocation notes are left out: while the window manager places a new window
      // the toolkit allocates it for a moment at a size it then corrects, and on a loaded machine
      // that moment now and then comes; a control left crushed is found by its size once the
      // window has settled (`LayoutFaults`).
      const bool allocation = message.find("Negative content") != std::string::npos ||
                              message.find("gadget_distribute") != std::string::npos ||
                              message.find("distribute_natural_allocation") != std::string::npos;
      for (const char* ours : {"Gtk", "Gdk", "GLib-GObject", "GLib", "Pango", "GdkPixbuf"})
        if (domain == ours && !allocation) self->heard_.push_back(domain + ": " + message);
    }
    using Default = int (*)(int, const Field*, std::size_t, void*);
    static const auto standard = reinterpret_cast<Default>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
    return standard != nullptr ? standard(level, fields, count, data) : 1;
  }
  static void Asserted(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    if (Current() == nullptr) return;
    Current()->heard_.push_back(wxString::Format("%s(%d): assert \"%s\" failed in %s(): %s", file, line, cond, func, msg).utf8_string());
  }
  std::vector<std::string> heard_;
  wxAssertHandler_t previous_ = nullptr;
};

}  // namespace gui::testing
