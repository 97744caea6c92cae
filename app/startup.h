#pragma once

class QCoreApplication;
class QLocale;
class QTranslator;

namespace nuvrel {

class Application;

// What must be settled before the application object exists: the banner
// engine needs a graphics context shared with the window's, which costs a
// whole GL stack in memory and start time, so it is asked for only when the
// banner will be shown. And until SetUpApplication, a window system that
// cannot be reached ends the program with a message and status 1 rather
// than with Qt's abort.
void PrepareApplication();

// The program's one option, for its desktop entry (which cannot expand a
// home folder): "--data-home" starts it in the user's data folder for
// Nuvrel, made when missing, so the ledger lives there. Without it the
// ledger is in the folder the program was started from.
void EnterStartFolder(int argc, char** argv);

// Qt's own texts (the buttons and labels of the standard file and print
// dialogs) in the language of `locale`, from the catalogue Qt ships for it.
// The translator is installed on `app` and belongs to it, so it lives as
// long as the application. A locale Qt has no catalogue for loads nothing
// and is no failure: nullptr, and Qt's texts stay in English.
QTranslator* LoadQtTranslations(QCoreApplication& app, const QLocale& locale);

// What the whole application shares once its object exists: the platform's
// style, with the menu bar's overflow icon read when first shown
// (DeferredIconStyle); the window's font for every window of the program,
// so that its popups (the month list, the messages) do not load a second
// family for a few words; and Qt's own texts in the user's language.
void SetUpApplication(Application& app);

}  // namespace nuvrel
