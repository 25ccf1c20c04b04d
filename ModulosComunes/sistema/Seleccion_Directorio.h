#pragma once
// The toolkit's folder chooser.
class DString;
class wxWindow;

// Shows the folder dialog modally over the window that has the keyboard focus, with title
// as its message and start as its default folder, opened at the current text of folder.
// On OK folder receives the chosen folder and the answer is true; otherwise folder is left
// as it was. parent, callback and n are not used.
bool SelectDirectory(wxWindow* parent, const char* title, DString& folder, const char* start,
                     void* callback = nullptr, int n = 0);
