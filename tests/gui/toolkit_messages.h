// What the libraries under the toolkit say about the program's use of them, turned into test
// failures: every warning or critical that GLib, GTK, GDK, Pango and the rest log, and the bug
// reports that pixman (under cairo and GDK) prints straight to stderr. Each one means a call
// into those libraries was wrong, which a test must not pass over.
#ifndef TAVREL_GUI_TOOLKIT_MESSAGES_H
#define TAVREL_GUI_TOOLKIT_MESSAGES_H

#include <string>
#include <vector>

// Passes everything the process writes to stderr through a watcher process, which copies it
// on at once and notes pixman's bug reports ("*** BUG ***" and the line that names the call).
// The watcher reads until every writer has gone, so output written just before a crash, a
// sanitizer report or a killed run still comes out. Call once, early in main, before any
// thread starts and before any file is opened that other processes must see closed.
void WatchStderr();

// Logs warnings and criticals of every GLib log domain as a failure of the running test (with
// the domain, level and message), after writing them as GLib would. Outside any test they are
// remembered for ToolkitComplainedOutsideTests(). Call once, before the toolkit starts.
void FailOnToolkitWarnings();

// The pixman bug reports written to stderr since the last call, in order. Waits until the
// watcher has seen everything written before the call.
std::vector<std::string> TakeLibraryBugReports();

// Fails the running test for each report TakeLibraryBugReports() returns.
void ExpectNoLibraryBugReports();

// Adds a check of the library bug reports at the end of every test, so each test answers for
// what it caused. Call once after InitGoogleTest.
void CheckLibraryBugReportsAfterEachTest();

// Whether a warning, critical or bug report came while no test was running (start-up, the
// toolkit's clean-up); the run then fails.
bool ToolkitComplainedOutsideTests();

#endif
