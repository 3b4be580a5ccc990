<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AutoReport</name>
    <message>
        <source>Every day at %1</source>
        <translation>Täglich um %1</translation>
    </message>
    <message>
        <source>Every %1 at %2</source>
        <translation>Jeden %1 um %2</translation>
    </message>
    <message>
        <source>Manually</source>
        <translation>Von Hand</translation>
    </message>
</context>
<context>
    <name>AutomateReports</name>
    <message>
        <source>No temporary file could be made for the report.</source>
        <translation>Für den Bericht konnte keine temporäre Datei angelegt werden.</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
</context>
<context>
    <name>BranchExchange</name>
    <message>
        <source>No temporary file could be made in %1.</source>
        <translation>Im Ordner %1 konnte keine temporäre Datei angelegt werden.</translation>
    </message>
    <message>
        <source>%1 is not a file that can be imported.</source>
        <translation>%1 ist keine Datei, die importiert werden kann.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a text file (it holds bytes that are no characters); nothing was imported.</source>
        <translation>%1 ist keine Textdatei (sie enthält Bytes, die keine Zeichen sind); es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>CAboutDialog</name>
    <message>
        <source>About Zentora</source>
        <translation>Über Zentora</translation>
    </message>
    <message>
        <source>Zentora version </source>
        <translation>Zentora Version </translation>
    </message>
    <message>
        <source>Personal planning and estimating tool</source>
        <translation>Persönliches Werkzeug zum Planen und Schätzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CBrowseForCategoryDialog</name>
    <message>
        <source>Browse for category</source>
        <translation>Kategorie auswählen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
</context>
<context>
    <name>CCalendarView</name>
    <message>
        <source>Deadlines calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Reality</source>
        <translation>Wirklichkeit</translation>
    </message>
    <message>
        <source>&amp;Holiday</source>
        <translation>&amp;Feiertag</translation>
    </message>
    <message>
        <source>%1, day off</source>
        <translation>%1, arbeitsfrei</translation>
    </message>
    <message>
        <source>%1, category deadline</source>
        <translation>%1, Termin der Kategorie</translation>
    </message>
    <message>
        <source>No deadlines</source>
        <translation>Keine Termine</translation>
    </message>
    <message>
        <source>Deadlines: %1</source>
        <translation>Termine: %1</translation>
    </message>
    <message>
        <source>Last worked on: %1</source>
        <translation>Zuletzt bearbeitet: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n task(s) due</source>
        <translation>
            <numerusform>%n Aufgabe fällig</numerusform>
            <numerusform>%n Aufgaben fällig</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed</source>
        <translation>
            <numerusform>%n erledigt</numerusform>
            <numerusform>%n erledigt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CCategoriesBar</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
</context>
<context>
    <name>CCategoryDialog</name>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>&amp;Stage completed</source>
        <translation>&amp;Abschnitt erledigt</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>D&amp;eadline:</source>
        <translation>&amp;Termin:</translation>
    </message>
</context>
<context>
    <name>CChildToolBarCtrl</name>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
</context>
<context>
    <name>CCompleteCategoryDialog</name>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>Last task of the category %1 was marked as completed. Would you like to mark the whole category as completed?</source>
        <translation>Die letzte Aufgabe der Kategorie %1 wurde als erledigt markiert. Möchten Sie die ganze Kategorie als erledigt markieren?</translation>
    </message>
    <message>
        <source>Do not ask me again.</source>
        <translation>Nicht mehr fragen.</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>CCustomizeDialog</name>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>K&amp;opieren</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Copy of </source>
        <translation>Kopie von </translation>
    </message>
</context>
<context>
    <name>CCustomizeExportDialog</name>
    <message>
        <source>Script Files (*.vbs *.js *.wsf);;All Files (*)</source>
        <translation>Skriptdateien (*.vbs *.js *.wsf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Exports customization</source>
        <translation>Exporte anpassen</translation>
    </message>
</context>
<context>
    <name>CCustomizeImportDialog</name>
    <message>
        <source>Script Files (*.vbs *.js *.wsf);;All Files (*)</source>
        <translation>Skriptdateien (*.vbs *.js *.wsf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Imports customization</source>
        <translation>Importe anpassen</translation>
    </message>
</context>
<context>
    <name>CCustomizeReportsDialog</name>
    <message>
        <source>Report Template Files (*.xsl);;All Files (*)</source>
        <translation>Berichtsvorlagen (*.xsl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Report templates customization</source>
        <translation>Berichtsvorlagen anpassen</translation>
    </message>
</context>
<context>
    <name>CCustomizeTemplatesDialog</name>
    <message>
        <source>New Document Template Files (*.znt);;All Files (*)</source>
        <translation>Vorlagen für neue Dokumente (*.znt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>New document templates customization</source>
        <translation>Vorlagen für neue Dokumente anpassen</translation>
    </message>
</context>
<context>
    <name>CDailyBar</name>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>CDailyPlanView</name>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Plan entries of the day</source>
        <translation>Planeinträge des Tages</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the plan entry %1?</source>
        <translation>Möchten Sie den Planeintrag %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 plan entries?</source>
        <translation>Möchten Sie %1 Planeinträge wirklich löschen?</translation>
    </message>
    <message>
        <source>%1 moved to %2</source>
        <translation>%1 verschoben auf %2</translation>
    </message>
    <message>
        <source>%1 moved to %2 to follow %3</source>
        <translation>%1 verschoben auf %2, um auf %3 zu folgen</translation>
    </message>
    <message>
        <source>%1 shortened to %2</source>
        <translation>%1 gekürzt auf %2</translation>
    </message>
    <message>
        <source>%1 shortened to %2 to end before %3</source>
        <translation>%1 gekürzt auf %2, um vor %3 zu enden</translation>
    </message>
</context>
<context>
    <name>CDateRangeDialog</name>
    <message>
        <source>Date range selection</source>
        <translation>Zeitraum wählen</translation>
    </message>
    <message>
        <source>&amp;Since:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
</context>
<context>
    <name>CExportDialog</name>
    <message>
        <source>Include activities history</source>
        <translation>Verlauf der Aktivitäten einbeziehen</translation>
    </message>
</context>
<context>
    <name>CFindDialog</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>Su&amp;chen nach:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur &amp;ganzes Wort</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/Klein&amp;schreibung beachten</translation>
    </message>
    <message>
        <source>Regular &amp;expression</source>
        <translation>Regulärer &amp;Ausdruck</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CFormatsPage</name>
    <message>
        <source>System default</source>
        <translation>Systemvorgabe</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Long format</source>
        <translation>Langes Format</translation>
    </message>
    <message>
        <source>Short format</source>
        <translation>Kurzes Format</translation>
    </message>
    <message>
        <source>AM / PM 12-hour format</source>
        <translation>AM / PM 12-Stunden-Format</translation>
    </message>
    <message>
        <source>24 hour format</source>
        <translation>24-Stunden-Format</translation>
    </message>
    <message>
        <source>The first day in a week</source>
        <translation>Der erste Tag der Woche</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Zentora Help</source>
        <translation>Zentora-Hilfe</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Zentora Help - %1</source>
        <translation>Zentora-Hilfe - %1</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Item</source>
        <translation>&amp;Eintrag</translation>
    </message>
    <message>
        <source>&amp;Day</source>
        <translation>&amp;Tag</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Symbolleisten</translation>
    </message>
    <message>
        <source>Priorit&amp;y</source>
        <translation>Priorit&amp;ät</translation>
    </message>
    <message>
        <source>&amp;Templates</source>
        <translation>&amp;Vorlagen</translation>
    </message>
    <message>
        <source>Zentora on the Web</source>
        <translation>Zentora im Web</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Date filter</source>
        <translation>Datumsfilter</translation>
    </message>
    <message>
        <source>All tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message>
        <source>Future tasks</source>
        <translation>Offene Aufgaben</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>All dates</source>
        <translation>Alle Termine</translation>
    </message>
    <message>
        <source>Today only</source>
        <translation>Nur heute</translation>
    </message>
    <message>
        <source>This week only</source>
        <translation>Nur diese Woche</translation>
    </message>
    <message>
        <source>Next 7 days only</source>
        <translation>Nur die nächsten 7 Tage</translation>
    </message>
    <message>
        <source>Overdue tasks</source>
        <translation>Überfällige Aufgaben</translation>
    </message>
    <message>
        <source>Today and overdue tasks</source>
        <translation>Heute und überfällig</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Status filter</source>
        <translation>Statusfilter</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>Open this plan</source>
        <translation>Diesen Plan öffnen</translation>
    </message>
</context>
<context>
    <name>CManyPlanEntriesDialog</name>
    <message>
        <source>Schedules</source>
        <translation>Planeinträge</translation>
    </message>
    <message>
        <source>&amp;Now</source>
        <translation>&amp;Jetzt</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Beginn:</translation>
    </message>
    <message>
        <source>M&amp;in duration:</source>
        <translation>M&amp;indestdauer:</translation>
    </message>
    <message>
        <source>M&amp;ax duration:</source>
        <translation>&amp;Höchstdauer:</translation>
    </message>
</context>
<context>
    <name>CManyTasksDialog</name>
    <message>
        <source>Multiple tasks editing</source>
        <translation>Mehrere Aufgaben bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Set for all</source>
        <translation>Für alle &amp;setzen</translation>
    </message>
    <message>
        <source>(leave unchanged)</source>
        <translation>(unverändert lassen)</translation>
    </message>
</context>
<context>
    <name>CMoodDialog</name>
    <message>
        <source>Mood description</source>
        <translation>Stimmung beschreiben</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>&amp;Farbe:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>CMoodListCtrl</name>
    <message>
        <source>Moods</source>
        <translation>Stimmungen</translation>
    </message>
    <message>
        <source>New mood</source>
        <translation>Neue Stimmung</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 from the moods list?</source>
        <translation>Möchten Sie %1 wirklich aus der Liste der Stimmungen löschen?</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
</context>
<context>
    <name>CMoodTrackingBar</name>
    <message>
        <source>Mood Tracking</source>
        <translation>Stimmungen</translation>
    </message>
</context>
<context>
    <name>COptionsPage</name>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Reload recent plan at startup</source>
        <translation>Zuletzt verwendeten Plan beim Start laden</translation>
    </message>
    <message>
        <source>Prompt for completing category</source>
        <translation>Vor dem Abschließen einer Kategorie fragen</translation>
    </message>
    <message>
        <source>Minimize to tray icon</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Auto-save</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message>
        <source>Auto-save every</source>
        <translation>Automatisch speichern alle</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Save every time the focus lost</source>
        <translation>Beim Verlassen des Fensters speichern</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
    <message>
        <source>A new language takes effect the next time Zentora starts.</source>
        <translation>Eine neue Sprache gilt ab dem nächsten Start von Zentora.</translation>
    </message>
</context>
<context>
    <name>COptionsSheet</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
</context>
<context>
    <name>CPlanDialog</name>
    <message>
        <source>Task schedule</source>
        <translation>Planeintrag</translation>
    </message>
    <message>
        <source>Start &amp;now</source>
        <translation>Jetzt &amp;beginnen</translation>
    </message>
    <message>
        <source>Finish n&amp;ow</source>
        <translation>Jetzt b&amp;eenden</translation>
    </message>
    <message>
        <source>Daily &amp;recurring</source>
        <translation>&amp;Täglich wiederkehrend</translation>
    </message>
    <message>
        <source>F&amp;ixed time</source>
        <translation>&amp;Feste Zeit</translation>
    </message>
    <message>
        <source>Co&amp;mpleted</source>
        <translation>E&amp;rledigt</translation>
    </message>
    <message>
        <source>&amp;Task:</source>
        <translation>&amp;Aufgabe:</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Beginn:</translation>
    </message>
    <message>
        <source>&amp;Finish:</source>
        <translation>&amp;Ende:</translation>
    </message>
    <message>
        <source>&amp;Duration:</source>
        <translation>&amp;Dauer:</translation>
    </message>
    <message>
        <source>Comm&amp;ents:</source>
        <translation>&amp;Anmerkungen:</translation>
    </message>
</context>
<context>
    <name>CPlanOptionsPage</name>
    <message>
        <source>Workday beginning:</source>
        <translation>Beginn des Arbeitstages:</translation>
    </message>
    <message>
        <source>Days before deadline:</source>
        <translation>Tage vor dem Termin:</translation>
    </message>
    <message>
        <source>Regular working hours:</source>
        <translation>Reguläre Arbeitsstunden:</translation>
    </message>
    <message>
        <source>Sound for new plan starting:</source>
        <translation>Klang beim Beginn eines Planeintrags:</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Allow simultaneous tasks</source>
        <translation>Gleichzeitige Aufgaben erlauben</translation>
    </message>
    <message>
        <source>Prolong previous schedule when tracking started</source>
        <translation>Vorigen Eintrag beim Start der Zeiterfassung verlängern</translation>
    </message>
    <message>
        <source>Sound for new plan starting</source>
        <translation>Klang beim Beginn eines Planeintrags</translation>
    </message>
    <message>
        <source>Wave Files (*.wav);;All Files (*)</source>
        <translation>Wave-Dateien (*.wav);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>CPropertiesDialog</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Employee name:</source>
        <translation>Name des Mitarbeiters:</translation>
    </message>
    <message>
        <source>Manager name:</source>
        <translation>Name des Vorgesetzten:</translation>
    </message>
    <message>
        <source>Company name:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Template:</source>
        <translation>Vorlage:</translation>
    </message>
</context>
<context>
    <name>CRecurrenceDialog</name>
    <message>
        <source>Task recurrence settings</source>
        <translation>Wiederholung der Aufgabe</translation>
    </message>
    <message>
        <source>Recurrence pattern</source>
        <translation>Wiederholungsmuster</translation>
    </message>
    <message>
        <source>&amp;Daily</source>
        <translation>&amp;Täglich</translation>
    </message>
    <message>
        <source>&amp;Weekly</source>
        <translation>&amp;Wöchentlich</translation>
    </message>
    <message>
        <source>&amp;Monthly</source>
        <translation>&amp;Monatlich</translation>
    </message>
    <message>
        <source>D&amp;ay</source>
        <translation>T&amp;ag</translation>
    </message>
    <message>
        <source>W&amp;orkday</source>
        <translation>&amp;Arbeitstag</translation>
    </message>
    <message>
        <source>W&amp;eekend</source>
        <translation>&amp;Wochenende</translation>
    </message>
    <message>
        <source>week on:</source>
        <translation>Woche am:</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>T&amp;he</source>
        <translation>&amp;Am</translation>
    </message>
    <message>
        <source>Th&amp;e</source>
        <translation>&amp;Jeweils am</translation>
    </message>
    <message>
        <source>day of</source>
        <translation>Tag jedes</translation>
    </message>
    <message>
        <source>month</source>
        <translation>Monats</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Ersten</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweiten</translation>
    </message>
    <message>
        <source>Third</source>
        <translation>Dritten</translation>
    </message>
    <message>
        <source>Fourth</source>
        <translation>Vierten</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzten</translation>
    </message>
    <message>
        <source>of</source>
        <translation>jedes</translation>
    </message>
    <message>
        <source>Range of recurrence</source>
        <translation>Dauer der Wiederholung</translation>
    </message>
    <message>
        <source>&amp;Never ends</source>
        <translation>Endet n&amp;ie</translation>
    </message>
    <message>
        <source>End a&amp;fter:</source>
        <translation>Endet &amp;nach:</translation>
    </message>
    <message>
        <source>End &amp;by:</source>
        <translation>En&amp;det am:</translation>
    </message>
    <message>
        <source>&amp;Start:</source>
        <translation>&amp;Beginn:</translation>
    </message>
    <message>
        <source>occurrences</source>
        <translation>Terminen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>S&amp;tart:</source>
        <translation>Be&amp;ginn:</translation>
    </message>
    <message>
        <source>&amp;Finish:</source>
        <translation>&amp;Ende:</translation>
    </message>
    <message>
        <source>D&amp;uration:</source>
        <translation>Da&amp;uer:</translation>
    </message>
    <message>
        <source>Task &amp;name:</source>
        <translation>Aufgaben&amp;name:</translation>
    </message>
    <message>
        <source>Every n-th day</source>
        <translation>Jeden n-ten Tag</translation>
    </message>
    <message>
        <source>Every n-th week</source>
        <translation>Jede n-te Woche</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>Tag des Monats</translation>
    </message>
    <message>
        <source>Every n-th month</source>
        <translation>Jeden n-ten Monat</translation>
    </message>
    <message>
        <source>Week of month</source>
        <translation>Woche des Monats</translation>
    </message>
    <message>
        <source>Weekday</source>
        <translation>Wochentag</translation>
    </message>
    <message>
        <source>End by</source>
        <translation>Endet am</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Jeden</translation>
    </message>
    <message>
        <source>Every other</source>
        <translation>Jeden zweiten</translation>
    </message>
    <message>
        <source>Every 3rd</source>
        <translation>Jeden 3.</translation>
    </message>
    <message>
        <source>Every 4th</source>
        <translation>Jeden 4.</translation>
    </message>
    <message>
        <source>Every 5th</source>
        <translation>Jeden 5.</translation>
    </message>
    <message>
        <source>Every 6th</source>
        <translation>Jeden 6.</translation>
    </message>
    <message>
        <source>Every 7th</source>
        <translation>Jeden 7.</translation>
    </message>
    <message>
        <source>Every 8th</source>
        <translation>Jeden 8.</translation>
    </message>
    <message>
        <source>Every 9th</source>
        <translation>Jeden 9.</translation>
    </message>
    <message>
        <source>Every 10th</source>
        <translation>Jeden 10.</translation>
    </message>
    <message>
        <source>Every 11th</source>
        <translation>Jeden 11.</translation>
    </message>
    <message>
        <source>Every 12th</source>
        <translation>Jeden 12.</translation>
    </message>
    <message>
        <source>The day of the month</source>
        <translation>Der Tag des Monats</translation>
    </message>
    <message>
        <source>The weekday of the month</source>
        <translation>Der Wochentag des Monats</translation>
    </message>
    <message>
        <source>Fi&amp;xed time</source>
        <translation>Feste Uhr&amp;zeit</translation>
    </message>
</context>
<context>
    <name>CReportDialog</name>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>P&amp;eriod:</source>
        <translation>&amp;Zeitraum:</translation>
    </message>
    <message>
        <source>&amp;Output:</source>
        <translation>&amp;Ausgabe:</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Eigener...</translation>
    </message>
    <message>
        <source>Html Files (*.htm *.html);;All Files (*)</source>
        <translation>HTML-Dateien (*.htm *.html);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CReportPeriodDialog</name>
    <message>
        <source>Date range selection</source>
        <translation>Zeitraum wählen</translation>
    </message>
    <message>
        <source>Since:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
</context>
<context>
    <name>CRestoreVersionDialog</name>
    <message>
        <source>Restore an Earlier Version</source>
        <translation>Frühere Fassung wiederherstellen</translation>
    </message>
    <message>
        <source>Choose the version to go back to. The plan as it is now is kept as well, so this can be undone the same way.</source>
        <translation>Wählen Sie die Fassung, zu der Sie zurückkehren möchten. Der Plan in seinem jetzigen Zustand wird ebenfalls aufbewahrt, sodass sich dies auf dieselbe Weise rückgängig machen lässt.</translation>
    </message>
    <message>
        <source>Plan as it was at</source>
        <translation>Plan im Zustand vom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>CScheduleTasksDialog</name>
    <message>
        <source>Deadline arrangement settings</source>
        <translation>Einstellungen für die Terminplanung</translation>
    </message>
    <message>
        <source>Expected presence in percent</source>
        <translation>Erwartete Anwesenheit in Prozent</translation>
    </message>
    <message>
        <source>Hours per day</source>
        <translation>Stunden pro Tag</translation>
    </message>
    <message>
        <source>&amp;Starting date:</source>
        <translation>&amp;Beginn:</translation>
    </message>
    <message>
        <source>Expected &amp;presence:</source>
        <translation>Erwartete &amp;Anwesenheit:</translation>
    </message>
    <message>
        <source>&amp;hours per day</source>
        <translation>&amp;Stunden pro Tag</translation>
    </message>
    <message>
        <source>Note: Clicking OK will cause &quot;self-imposed&quot; deadlines arrangement for incomplete tasks in the current category using their estimates and expected presence.</source>
        <translation>Hinweis: Mit OK erhalten die nicht abgeschlossenen Aufgaben der aktuellen Kategorie &quot;selbst gesetzte&quot; Termine, berechnet aus ihren Schätzungen und der erwarteten Anwesenheit.</translation>
    </message>
</context>
<context>
    <name>CSendReportDialog</name>
    <message>
        <source>Reports automation</source>
        <translation>Berichte automatisieren</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Stage</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Send via</source>
        <translation>Senden über</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>S&amp;end</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Report parameters</source>
        <translation>Berichtsparameter</translation>
    </message>
    <message>
        <source>Stage:</source>
        <translation>Abschnitt:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>Template:</source>
        <translation>Vorlage:</translation>
    </message>
    <message>
        <source>Connection settings</source>
        <translation>Verbindungseinstellungen</translation>
    </message>
    <message>
        <source>Manually</source>
        <translation>Von Hand</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Target name:</source>
        <translation>Zielname:</translation>
    </message>
    <message>
        <source>Send via:</source>
        <translation>Senden über:</translation>
    </message>
    <message>
        <source>Schedule:</source>
        <translation>Zeitplan:</translation>
    </message>
</context>
<context>
    <name>CTacticalBar</name>
    <message>
        <source>Deadlines calendar</source>
        <translation>Terminkalender</translation>
    </message>
</context>
<context>
    <name>CTaskDialog</name>
    <message>
        <source>Task card</source>
        <translation>Aufgabenkarte</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>&amp;Recurring task</source>
        <translation>&amp;Wiederkehrende Aufgabe</translation>
    </message>
    <message>
        <source>P&amp;attern...</source>
        <translation>&amp;Muster...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>D&amp;escription:</source>
        <translation>B&amp;eschreibung:</translation>
    </message>
    <message>
        <source>E&amp;stimation (hours):</source>
        <translation>&amp;Schätzung (Stunden):</translation>
    </message>
    <message>
        <source>S&amp;tatus:</source>
        <translation>S&amp;tatus:</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>&amp;Priority:</source>
        <translation>&amp;Priorität:</translation>
    </message>
    <message>
        <source>&amp;Deadline:</source>
        <translation>&amp;Termin:</translation>
    </message>
</context>
<context>
    <name>CTemplateOptionsPage</name>
    <message>
        <source>Editor for XSL reports:</source>
        <translation>Editor für XSL-Berichte:</translation>
    </message>
    <message>
        <source>Editor for Export/Import transform scripts:</source>
        <translation>Editor für Export-/Import-Umwandlungsskripte:</translation>
    </message>
    <message>
        <source>A program ending in &quot;.exe&quot; belongs to another system. Choose one of this desktop&apos;s editors from the list, or &quot;...&quot; to pick a program.</source>
        <translation>Ein Programm mit der Endung „.exe“ gehört zu einem anderen System. Wählen Sie einen Editor dieses Desktops aus der Liste oder mit „...“ ein Programm.</translation>
    </message>
    <message>
        <source>Choose the editor</source>
        <translation>Editor auswählen</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CTemplatesDialog</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Empty plan</source>
        <translation>Leerer Plan</translation>
    </message>
</context>
<context>
    <name>CTipDialog</name>
    <message>
        <source>Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation>Tipps beim &amp;Start zeigen</translation>
    </message>
</context>
<context>
    <name>CTipPanel</name>
    <message>
        <source>Did you know...</source>
        <translation>Schon gewusst...</translation>
    </message>
</context>
<context>
    <name>CTrayIcon</name>
    <message>
        <source>Zentora - personal planning tool</source>
        <translation>Zentora - persönliche Planung</translation>
    </message>
</context>
<context>
    <name>CZentoraDoc</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source> (mine)</source>
        <translation> (meine)</translation>
    </message>
    <message>
        <source>No earlier versions of %1 have been kept yet.</source>
        <translation>Von %1 wurden noch keine früheren Fassungen aufbewahrt.</translation>
    </message>
    <message>
        <source>Opening &quot;%1&quot;...</source>
        <translation>„%1“ wird geöffnet...</translation>
    </message>
    <message>
        <source>The search expression is not valid at position %1: %2</source>
        <translation>Der Suchausdruck ist an Position %1 ungültig: %2</translation>
    </message>
    <message>
        <source>No more matches</source>
        <translation>Keine weiteren Treffer</translation>
    </message>
    <message>
        <source> (read-only)</source>
        <translation> (schreibgeschützt)</translation>
    </message>
    <message>
        <source>%1 had other names (hard links); they keep the version before this save.</source>
        <translation>%1 hatte weitere Namen (harte Links); sie behalten den Stand vor diesem Speichern.</translation>
    </message>
    <message>
        <source>The work of the automatic copy was kept in %1.</source>
        <translation>Die Arbeit aus der automatischen Kopie wurde in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>CZentoraView</name>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>Priorit&amp;y</source>
        <translation>Priorit&amp;ät</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the task %1?</source>
        <translation>Möchten Sie die Aufgabe %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 tasks?</source>
        <translation>Möchten Sie %1 Aufgaben wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the task %1 and its plan entry (%2 h)?</source>
        <translation>Möchten Sie die Aufgabe %1 und ihren Planeintrag (%2 h) wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the task %1 and its %2 plan entries (%3 h)?</source>
        <translation>Möchten Sie die Aufgabe %1 und ihre %2 Planeinträge (%3 h) wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 tasks and their plan entry (%2 h)?</source>
        <translation>Möchten Sie %1 Aufgaben und ihren Planeintrag (%2 h) wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete %1 tasks and their %2 plan entries (%3 h)?</source>
        <translation>Möchten Sie %1 Aufgaben und ihre %2 Planeinträge (%3 h) wirklich löschen?</translation>
    </message>
    <message>
        <source>Tracking %1 for %2:%3</source>
        <translation>Zeiterfassung für %1 seit %2:%3</translation>
    </message>
    <message numerus="yes">
        <source>Changing %n tasks...</source>
        <translation>
            <numerusform>%n Aufgabe wird geändert...</numerusform>
            <numerusform>%n Aufgaben werden geändert...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CategoriesTree</name>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the category and all of its subcategories and tasks?</source>
        <translation>Möchten Sie die Kategorie mit allen Unterkategorien und Aufgaben wirklich löschen?</translation>
    </message>
</context>
<context>
    <name>CategoriesTreeModel</name>
    <message>
        <source>All tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Expo&amp;rt</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>A&amp;lles markieren</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Track time</source>
        <translation>&amp;Zeit erfassen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>T&amp;utorial</source>
        <translation>&amp;Einführung</translation>
    </message>
    <message>
        <source>T&amp;ip of the Day</source>
        <translation>&amp;Tipp des Tages</translation>
    </message>
    <message>
        <source>&amp;About Zentora...</source>
        <translation>Ü&amp;ber Zentora...</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Create a new plan
New</source>
        <translation>Einen neuen Plan anlegen
Neu</translation>
    </message>
    <message>
        <source>Open an existing plan
Open</source>
        <translation>Einen vorhandenen Plan öffnen
Öffnen</translation>
    </message>
    <message>
        <source>Save the plan
Save</source>
        <translation>Den Plan speichern
Speichern</translation>
    </message>
    <message>
        <source>Save the plan under a new name
Save As</source>
        <translation>Den Plan unter einem neuen Namen speichern
Speichern unter</translation>
    </message>
    <message>
        <source>Import tasks and categories into the selected category
Import</source>
        <translation>Aufgaben und Kategorien in die gewählte Kategorie importieren
Importieren</translation>
    </message>
    <message>
        <source>Export the selected category with its tasks
Export</source>
        <translation>Die gewählte Kategorie mit ihren Aufgaben exportieren
Exportieren</translation>
    </message>
    <message>
        <source>Edit the properties of the plan
Properties</source>
        <translation>Die Eigenschaften des Plans bearbeiten
Eigenschaften</translation>
    </message>
    <message>
        <source>Quit the program; prompts to save the plan
Exit</source>
        <translation>Das Programm beenden; fragt, ob der Plan gespeichert werden soll
Beenden</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the clipboard
Cut</source>
        <translation>Die Auswahl ausschneiden und in die Zwischenablage legen
Ausschneiden</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the clipboard
Copy</source>
        <translation>Die Auswahl in die Zwischenablage kopieren
Kopieren</translation>
    </message>
    <message>
        <source>Insert the clipboard contents
Paste</source>
        <translation>Den Inhalt der Zwischenablage einfügen
Einfügen</translation>
    </message>
    <message>
        <source>Select all items of the list
Select All</source>
        <translation>Alle Einträge der Liste markieren
Alles markieren</translation>
    </message>
    <message>
        <source>&amp;Standard buttons</source>
        <translation>&amp;Standardschaltflächen</translation>
    </message>
    <message>
        <source>Show or hide the standard buttons
Standard buttons</source>
        <translation>Die Standardschaltflächen ein- oder ausblenden
Standardschaltflächen</translation>
    </message>
    <message>
        <source>&amp;View buttons</source>
        <translation>&amp;Ansichtsschaltflächen</translation>
    </message>
    <message>
        <source>Show or hide the view buttons
View buttons</source>
        <translation>Die Ansichtsschaltflächen ein- oder ausblenden
Ansichtsschaltflächen</translation>
    </message>
    <message>
        <source>S&amp;earch buttons</source>
        <translation>S&amp;uchschaltflächen</translation>
    </message>
    <message>
        <source>Show or hide the search buttons
Search buttons</source>
        <translation>Die Suchschaltflächen ein- oder ausblenden
Suchschaltflächen</translation>
    </message>
    <message>
        <source>Status &amp;filter</source>
        <translation>Status&amp;filter</translation>
    </message>
    <message>
        <source>Show or hide the status filter
Status filter</source>
        <translation>Den Statusfilter ein- oder ausblenden
Statusfilter</translation>
    </message>
    <message>
        <source>&amp;Date filter</source>
        <translation>&amp;Datumsfilter</translation>
    </message>
    <message>
        <source>Show or hide the date filter
Date filter</source>
        <translation>Den Datumsfilter ein- oder ausblenden
Datumsfilter</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Status Bar</source>
        <translation>Die Statusleiste ein- oder ausblenden
Statusleiste</translation>
    </message>
    <message>
        <source>T&amp;ransparent categories</source>
        <translation>&amp;Transparente Kategorien</translation>
    </message>
    <message>
        <source>Show the tasks of subcategories as well
Transparent categories</source>
        <translation>Auch die Aufgaben der Unterkategorien zeigen
Transparente Kategorien</translation>
    </message>
    <message>
        <source>Show or hide tasks of low priority
Low priority tasks</source>
        <translation>Aufgaben mit niedriger Priorität ein- oder ausblenden
Aufgaben mit niedriger Priorität</translation>
    </message>
    <message>
        <source>&amp;Deadlines calendar</source>
        <translation>Termin&amp;kalender</translation>
    </message>
    <message>
        <source>Show or hide the deadlines calendar
Deadlines calendar</source>
        <translation>Den Terminkalender ein- oder ausblenden
Terminkalender</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>Kate&amp;gorien</translation>
    </message>
    <message>
        <source>Show or hide the categories
Categories</source>
        <translation>Die Kategorien ein- oder ausblenden
Kategorien</translation>
    </message>
    <message>
        <source>D&amp;aily plan</source>
        <translation>Tages&amp;plan</translation>
    </message>
    <message>
        <source>Show or hide the daily plan
Daily plan</source>
        <translation>Den Tagesplan ein- oder ausblenden
Tagesplan</translation>
    </message>
    <message>
        <source>M&amp;oods list</source>
        <translation>Sti&amp;mmungsliste</translation>
    </message>
    <message>
        <source>Show or hide the moods list
Moods list</source>
        <translation>Die Stimmungsliste ein- oder ausblenden
Stimmungsliste</translation>
    </message>
    <message>
        <source>Add a new item
Add</source>
        <translation>Einen neuen Eintrag hinzufügen
Hinzufügen</translation>
    </message>
    <message>
        <source>Edit the selected item
Edit</source>
        <translation>Den gewählten Eintrag bearbeiten
Bearbeiten</translation>
    </message>
    <message>
        <source>Delete the selected items
Delete</source>
        <translation>Die gewählten Einträge löschen
Löschen</translation>
    </message>
    <message>
        <source>Hi&amp;gh</source>
        <translation>&amp;Hoch</translation>
    </message>
    <message>
        <source>Give the selected tasks high priority
High priority</source>
        <translation>Den gewählten Aufgaben hohe Priorität geben
Hohe Priorität</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>Give the selected tasks normal priority
Normal priority</source>
        <translation>Den gewählten Aufgaben normale Priorität geben
Normale Priorität</translation>
    </message>
    <message>
        <source>Lo&amp;w</source>
        <translation>N&amp;iedrig</translation>
    </message>
    <message>
        <source>Give the selected tasks low priority
Low priority</source>
        <translation>Den gewählten Aufgaben niedrige Priorität geben
Niedrige Priorität</translation>
    </message>
    <message>
        <source>Start or stop recording the time spent on the selected task
Track time</source>
        <translation>Die Zeiterfassung für die gewählte Aufgabe starten oder beenden
Zeit erfassen</translation>
    </message>
    <message>
        <source>Locate sc&amp;hedule</source>
        <translation>Im Tagesplan &amp;zeigen</translation>
    </message>
    <message>
        <source>Show the next plan entry of the selected task in the daily plan
Locate schedule</source>
        <translation>Den nächsten Planeintrag der gewählten Aufgabe im Tagesplan zeigen
Im Tagesplan zeigen</translation>
    </message>
    <message>
        <source>&amp;Locate category</source>
        <translation>&amp;Kategorie zeigen</translation>
    </message>
    <message>
        <source>Select the category of the selected task
Locate category</source>
        <translation>Die Kategorie der gewählten Aufgabe auswählen
Kategorie zeigen</translation>
    </message>
    <message>
        <source>Ba&amp;ck to all tasks</source>
        <translation>Zurück zu &amp;allen Aufgaben</translation>
    </message>
    <message>
        <source>Show the tasks of all categories
Back to all tasks</source>
        <translation>Die Aufgaben aller Kategorien zeigen
Zurück zu allen Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Recurring</source>
        <translation>&amp;Wiederkehrend</translation>
    </message>
    <message>
        <source>Make the selected task recur
Recurring</source>
        <translation>Die gewählte Aufgabe wiederkehren lassen
Wiederkehrend</translation>
    </message>
    <message>
        <source>Rebase esti&amp;mate</source>
        <translation>Schätzung über&amp;nehmen</translation>
    </message>
    <message>
        <source>Take the current estimation as the new original estimation
Rebase estimate</source>
        <translation>Die aktuelle Schätzung als neue ursprüngliche Schätzung übernehmen
Schätzung übernehmen</translation>
    </message>
    <message>
        <source>&amp;Split</source>
        <translation>&amp;Teilen</translation>
    </message>
    <message>
        <source>Split the selected task into the work done and the work left
Split</source>
        <translation>Die gewählte Aufgabe in die erledigte und die verbleibende Arbeit teilen
Teilen</translation>
    </message>
    <message>
        <source>C&amp;omplete</source>
        <translation>&amp;Erledigt</translation>
    </message>
    <message>
        <source>Mark the selected items as completed
Complete</source>
        <translation>Die gewählten Einträge als erledigt markieren
Erledigt</translation>
    </message>
    <message>
        <source>Set the start of the tracked entry to the current time
Adjust start time</source>
        <translation>Den Beginn des erfassten Planeintrags auf die aktuelle Uhrzeit setzen
Beginn anpassen</translation>
    </message>
    <message>
        <source>Set the end of the tracked entry to the current time
Adjust stop time</source>
        <translation>Das Ende des erfassten Planeintrags auf die aktuelle Uhrzeit setzen
Ende anpassen</translation>
    </message>
    <message>
        <source>Mark the selected day as a holiday or a working day
Holiday</source>
        <translation>Den gewählten Tag als freien Tag oder als Arbeitstag markieren
Freier Tag</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriger</translation>
    </message>
    <message>
        <source>Show the previous day
Previous day</source>
        <translation>Den vorherigen Tag zeigen
Vorheriger Tag</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>Show the next day
Next day</source>
        <translation>Den nächsten Tag zeigen
Nächster Tag</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>Show today&apos;s plan
Today</source>
        <translation>Den Tagesplan von heute zeigen
Heute</translation>
    </message>
    <message>
        <source>Re&amp;schedule tomorrow</source>
        <translation>Auf &amp;morgen verschieben</translation>
    </message>
    <message>
        <source>Move the unfinished work of the day to the next day
Reschedule tomorrow</source>
        <translation>Die unerledigte Arbeit des Tages auf den nächsten Tag verschieben
Auf morgen verschieben</translation>
    </message>
    <message>
        <source>&amp;Recurring tasks</source>
        <translation>&amp;Wiederkehrende Aufgaben</translation>
    </message>
    <message>
        <source>Insert the recurring tasks into the day
Recurring tasks</source>
        <translation>Die wiederkehrenden Aufgaben in den Tag einfügen
Wiederkehrende Aufgaben</translation>
    </message>
    <message>
        <source>&amp;Arrange deadlines</source>
        <translation>&amp;Termine festlegen</translation>
    </message>
    <message>
        <source>Set the deadlines of the listed tasks from their remaining estimates
Arrange deadlines</source>
        <translation>Die Termine der aufgelisteten Aufgaben aus ihren verbleibenden Schätzungen festlegen
Termine festlegen</translation>
    </message>
    <message>
        <source>P&amp;repare report</source>
        <translation>&amp;Bericht erstellen</translation>
    </message>
    <message>
        <source>Prepare a report of the plan
Prepare report</source>
        <translation>Einen Bericht über den Plan erstellen
Bericht erstellen</translation>
    </message>
    <message>
        <source>Define reports that are prepared and sent automatically
Automate reporting</source>
        <translation>Berichte festlegen, die automatisch erstellt und versandt werden
Berichte automatisieren</translation>
    </message>
    <message>
        <source>&amp;Customize reports</source>
        <translation>Berichts&amp;vorlagen anpassen</translation>
    </message>
    <message>
        <source>Add, edit and remove report templates
Customize reports</source>
        <translation>Berichtsvorlagen hinzufügen, bearbeiten und entfernen
Berichtsvorlagen anpassen</translation>
    </message>
    <message>
        <source>Customize t&amp;emplates</source>
        <translation>&amp;Planvorlagen anpassen</translation>
    </message>
    <message>
        <source>Add, edit and remove templates of new plans
Customize templates</source>
        <translation>Vorlagen für neue Pläne hinzufügen, bearbeiten und entfernen
Planvorlagen anpassen</translation>
    </message>
    <message>
        <source>Customize e&amp;xports</source>
        <translation>&amp;Exporte anpassen</translation>
    </message>
    <message>
        <source>Add, edit and remove export conversions
Customize exports</source>
        <translation>Exportumwandlungen hinzufügen, bearbeiten und entfernen
Exporte anpassen</translation>
    </message>
    <message>
        <source>Customize &amp;imports</source>
        <translation>&amp;Importe anpassen</translation>
    </message>
    <message>
        <source>Add, edit and remove import conversions
Customize imports</source>
        <translation>Importumwandlungen hinzufügen, bearbeiten und entfernen
Importe anpassen</translation>
    </message>
    <message>
        <source>Change the program&apos;s options
Options</source>
        <translation>Die Optionen des Programms ändern
Optionen</translation>
    </message>
    <message>
        <source>Show the help pages
Help Topics</source>
        <translation>Die Hilfeseiten zeigen
Hilfethemen</translation>
    </message>
    <message>
        <source>Show the help pages
Help</source>
        <translation>Die Hilfeseiten zeigen
Hilfe</translation>
    </message>
    <message>
        <source>Walk through a first day of planning
Tutorial</source>
        <translation>Einen ersten Planungstag Schritt für Schritt durchgehen
Einführung</translation>
    </message>
    <message>
        <source>Show a tip about the program
Tip of the Day</source>
        <translation>Einen Tipp zum Programm zeigen
Tipp des Tages</translation>
    </message>
    <message>
        <source>Hi&amp;nts and Tips</source>
        <translation>Hin&amp;weise und Tipps</translation>
    </message>
    <message>
        <source>Show hints and tips for daily use
Hints and Tips</source>
        <translation>Hinweise und Tipps für die tägliche Arbeit zeigen
Hinweise und Tipps</translation>
    </message>
    <message>
        <source>Zentora Home Page</source>
        <translation>Zentora-Homepage</translation>
    </message>
    <message>
        <source>Open the home page of the program in the web browser
Zentora Home Page</source>
        <translation>Die Homepage des Programms im Webbrowser öffnen
Zentora-Homepage</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and contact page
About</source>
        <translation>Die Version und die Kontaktseite des Programms zeigen
Über</translation>
    </message>
    <message>
        <source>Show the main window again
Restore</source>
        <translation>Das Hauptfenster wieder zeigen
Wiederherstellen</translation>
    </message>
    <message>
        <source>Move the keyboard focus to the next pane
Next pane</source>
        <translation>Den Tastaturfokus in den nächsten Bereich setzen
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Zum nächsten Fensterbereich wechseln
Nächster Bereich</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Zum vorherigen Fensterbereich zurückwechseln
Vorheriger Bereich</translation>
    </message>
    <message>
        <source>Restore an &amp;earlier version...</source>
        <translation>&amp;Frühere Fassung wiederherstellen...</translation>
    </message>
    <message>
        <source>Go back to a version of the plan that was kept before a save
Restore an earlier version</source>
        <translation>Zu einer Fassung des Plans zurückkehren, die vor einem Speichern aufbewahrt wurde
Frühere Fassung wiederherstellen</translation>
    </message>
    <message>
        <source>Search for tasks and categories
Find</source>
        <translation>Nach Aufgaben und Kategorien suchen
Suchen</translation>
    </message>
    <message>
        <source>Find the next item
Find Next</source>
        <translation>Das nächste Element finden
Weitersuchen</translation>
    </message>
    <message>
        <source>A&amp;utomate reporting...</source>
        <translation>Berichte a&amp;utomatisieren...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo the last change of the plan
Undo</source>
        <translation>Die letzte Änderung des Plans rückgängig machen
Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Do again what was undone last
Redo</source>
        <translation>Das zuletzt Rückgängiggemachte wiederherstellen
Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>DayListModel</name>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>over</source>
        <translation>vorbei</translation>
    </message>
    <message>
        <source>tracked</source>
        <translation>wird erfasst</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>noch nicht begonnen</translation>
    </message>
    <message>
        <source>Task name</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>fixed time</source>
        <translation>feste Uhrzeit</translation>
    </message>
</context>
<context>
    <name>DisplayForms</name>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
</context>
<context>
    <name>ExchangeCommands</name>
    <message>
        <source>Running %1...</source>
        <translation>%1 wird ausgeführt...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Export to...</source>
        <translation>Exportieren nach...</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>Import from...</source>
        <translation>Importieren aus...</translation>
    </message>
</context>
<context>
    <name>ImportReport</name>
    <message>
        <source>Imported tasks: %1, categories: %2, plan entries: %3.</source>
        <translation>Importierte Aufgaben: %1, Kategorien: %2, Planeinträge: %3.</translation>
    </message>
    <message>
        <source>Recurrences: %1.</source>
        <translation>Wiederholungen: %1.</translation>
    </message>
    <message>
        <source>Updated from an earlier import: tasks: %1, categories: %2.</source>
        <translation>Aus einem früheren Import aktualisiert: Aufgaben: %1, Kategorien: %2.</translation>
    </message>
    <message>
        <source>Plan entries of the earlier import replaced: %1.</source>
        <translation>Ersetzte Planeinträge des früheren Imports: %1.</translation>
    </message>
    <message>
        <source>Imported plan entries that share time with other entries of their day: %1.</source>
        <translation>Importierte Planeinträge, die sich mit anderen Einträgen ihres Tages überschneiden: %1.</translation>
    </message>
</context>
<context>
    <name>PlanEdits</name>
    <message>
        <source>Add category &apos;%1&apos;</source>
        <translation>Kategorie &apos;%1&apos; hinzufügen</translation>
    </message>
    <message>
        <source>Edit category &apos;%1&apos;</source>
        <translation>Kategorie &apos;%1&apos; bearbeiten</translation>
    </message>
    <message>
        <source>Delete category &apos;%1&apos;</source>
        <translation>Kategorie &apos;%1&apos; löschen</translation>
    </message>
    <message>
        <source>Move category &apos;%1&apos;</source>
        <translation>Kategorie &apos;%1&apos; verschieben</translation>
    </message>
    <message>
        <source>Move tasks (%1)</source>
        <translation>Aufgaben verschieben (%1)</translation>
    </message>
    <message>
        <source>Add task &apos;%1&apos;</source>
        <translation>Aufgabe &apos;%1&apos; hinzufügen</translation>
    </message>
    <message>
        <source>Edit task &apos;%1&apos;</source>
        <translation>Aufgabe &apos;%1&apos; bearbeiten</translation>
    </message>
    <message>
        <source>Delete task &apos;%1&apos;</source>
        <translation>Aufgabe &apos;%1&apos; löschen</translation>
    </message>
    <message>
        <source>Rebase estimate of &apos;%1&apos;</source>
        <translation>Schätzung von &apos;%1&apos; übernehmen</translation>
    </message>
    <message>
        <source>Rebase estimates</source>
        <translation>Schätzungen übernehmen</translation>
    </message>
    <message>
        <source>Split task &apos;%1&apos;</source>
        <translation>Aufgabe &apos;%1&apos; teilen</translation>
    </message>
    <message>
        <source>Arrange deadlines</source>
        <translation>Termine festlegen</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Recurrence of &apos;%1&apos;</source>
        <translation>Wiederholung von &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Remove the recurrence of &apos;%1&apos;</source>
        <translation>Wiederholung von &apos;%1&apos; entfernen</translation>
    </message>
    <message>
        <source>Add plan entry</source>
        <translation>Planeintrag hinzufügen</translation>
    </message>
    <message>
        <source>Edit plan entry</source>
        <translation>Planeintrag bearbeiten</translation>
    </message>
    <message>
        <source>Delete plan entry</source>
        <translation>Planeintrag löschen</translation>
    </message>
    <message>
        <source>Move plan entries (%1)</source>
        <translation>Planeinträge verschieben (%1)</translation>
    </message>
    <message>
        <source>Schedule tasks (%1)</source>
        <translation>Aufgaben einplanen (%1)</translation>
    </message>
    <message>
        <source>Prolong plan entry</source>
        <translation>Planeintrag verlängern</translation>
    </message>
    <message>
        <source>Reschedule for tomorrow</source>
        <translation>Auf morgen verschieben</translation>
    </message>
    <message>
        <source>Insert recurring tasks</source>
        <translation>Wiederkehrende Aufgaben einfügen</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Add mood &apos;%1&apos;</source>
        <translation>Stimmung &apos;%1&apos; hinzufügen</translation>
    </message>
    <message>
        <source>Edit mood &apos;%1&apos;</source>
        <translation>Stimmung &apos;%1&apos; bearbeiten</translation>
    </message>
    <message>
        <source>Delete mood</source>
        <translation>Stimmung löschen</translation>
    </message>
    <message>
        <source>Record mood</source>
        <translation>Stimmung festhalten</translation>
    </message>
    <message>
        <source>Start tracking &apos;%1&apos;</source>
        <translation>Zeiterfassung für &apos;%1&apos; starten</translation>
    </message>
    <message>
        <source>Stop tracking</source>
        <translation>Zeiterfassung beenden</translation>
    </message>
</context>
<context>
    <name>PlanEntry</name>
    <message>
        <source>Task was removed!</source>
        <translation>Die Aufgabe wurde entfernt!</translation>
    </message>
</context>
<context>
    <name>PlanHistory</name>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>A change cannot be undone while another one is being made.</source>
        <translation>Eine Änderung kann nicht rückgängig gemacht werden, während eine andere vorgenommen wird.</translation>
    </message>
    <message>
        <source>The plan was read again from its file after it was changed outside Zentora; what was done before cannot be undone.</source>
        <translation>Der Plan wurde neu aus seiner Datei gelesen, nachdem sie außerhalb von Zentora geändert wurde; was davor getan wurde, kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>There is nothing to redo.</source>
        <translation>Es gibt nichts zum Wiederherstellen.</translation>
    </message>
    <message>
        <source>There is nothing to undo.</source>
        <translation>Es gibt nichts zum Rückgängigmachen.</translation>
    </message>
</context>
<context>
    <name>PrepareReport</name>
    <message>
        <source>All categories</source>
        <translation>Alle Kategorien</translation>
    </message>
    <message>
        <source>The report %1 was written, but no program to show it could be started.</source>
        <translation>Der Bericht %1 wurde geschrieben, aber es konnte kein Programm gestartet werden, das ihn anzeigt.</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
</context>
<context>
    <name>QtPrompts</name>
    <message>
        <source>Zentora Files (*.znt)</source>
        <translation>Zentora-Dateien (*.znt)</translation>
    </message>
    <message>
        <source>Zentora</source>
        <translation>Zentora</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened or saved here.</source>
        <translation>%1 wurde von einem anderen Programm geändert, seit es hier geöffnet oder gespeichert wurde.</translation>
    </message>
    <message>
        <source>Saving now would remove those changes. What should happen?</source>
        <translation>Wenn Sie jetzt speichern, gehen diese Änderungen verloren. Was soll geschehen?</translation>
    </message>
    <message>
        <source>Reload the file (lose my changes)</source>
        <translation>Datei neu laden (meine Änderungen verwerfen)</translation>
    </message>
    <message>
        <source>Overwrite the file with mine</source>
        <translation>Datei mit meiner Fassung überschreiben</translation>
    </message>
    <message>
        <source>Save mine under another name...</source>
        <translation>Meine Fassung unter anderem Namen speichern...</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved. Restoring an earlier version discards them. Restore anyway?</source>
        <translation>%1 enthält ungespeicherte Änderungen. Beim Wiederherstellen einer früheren Fassung gehen sie verloren. Trotzdem wiederherstellen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 holds control characters that a plan file cannot hold, so it cannot be read as it is. Replace each of them with a space and open the plan?</source>
        <translation>%1 enthält Steuerzeichen, die eine Plandatei nicht enthalten kann, und lässt sich so nicht lesen. Jedes davon durch ein Leerzeichen ersetzen und den Plan öffnen?</translation>
    </message>
    <message>
        <source>Zentora did not end properly last time, and the automatic copy of %1 holds work that is not in the plan file.

%2

Open the work from the automatic copy? It is saved into the plan file only when you save, and you are asked first if the plan file was changed meanwhile.</source>
        <translation>Zentora wurde beim letzten Mal nicht ordnungsgemäß beendet, und die automatische Kopie von %1 enthält Arbeit, die nicht in der Plandatei steht.

%2

Die Arbeit aus der automatischen Kopie öffnen? Sie kommt erst beim Speichern in die Plandatei, und wenn die Plandatei inzwischen geändert wurde, werden Sie vorher gefragt.</translation>
    </message>
</context>
<context>
    <name>RecoveryCopy</name>
    <message>
        <source>%1 tasks in %2 categories, %3 plan entries; saved %4</source>
        <translation>%1 Aufgaben in %2 Kategorien, %3 Planeinträge; gespeichert %4</translation>
    </message>
    <message>
        <source>The automatic copy: %1.</source>
        <translation>Die automatische Kopie: %1.</translation>
    </message>
    <message>
        <source>The plan file is missing.</source>
        <translation>Die Plandatei fehlt.</translation>
    </message>
    <message>
        <source>The plan file: %1.</source>
        <translation>Die Plandatei: %1.</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>The plan file was changed after the copy&apos;s work began (by another program or an earlier save); saving asks what to do with that change.</source>
        <translation>Die Plandatei wurde geändert, nachdem die Arbeit der Kopie begonnen hatte (von einem anderen Programm oder einem früheren Speichern); beim Speichern werden Sie gefragt, was mit dieser Änderung geschehen soll.</translation>
    </message>
</context>
<context>
    <name>ReportPeriods</name>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>Last week</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>Two weeks ago</source>
        <translation>Vor zwei Wochen</translation>
    </message>
</context>
<context>
    <name>ScriptRun</name>
    <message>
        <source>The script host zentora-script is not installed beside the program.</source>
        <translation>Der Skript-Host zentora-script ist nicht neben dem Programm installiert.</translation>
    </message>
    <message>
        <source>The script host could not be started: %1</source>
        <translation>Der Skript-Host konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The script %1 was stopped.</source>
        <translation>Das Skript %1 wurde angehalten.</translation>
    </message>
    <message>
        <source>The script %1 ended abnormally.%2</source>
        <translation>Das Skript %1 wurde unerwartet beendet.%2</translation>
    </message>
    <message>
        <source>The script failed (exit code %1):
%2</source>
        <translation>Das Skript ist fehlgeschlagen (Exit-Code %1):
%2</translation>
    </message>
    <message>
        <source>The script %1 was stopped: it ran longer than its limit of %2 s.</source>
        <translation>Das Skript %1 wurde angehalten: Es lief länger als seine Grenze von %2 s.</translation>
    </message>
</context>
<context>
    <name>SharedViewState</name>
    <message>
        <source>Approximate time for %1 tasks is %2 hours or %3 days</source>
        <translation>Geschätzte Zeit für %1 Aufgaben: %2 Stunden oder %3 Tage</translation>
    </message>
    <message>
        <source>1 task</source>
        <translation>1 Aufgabe</translation>
    </message>
    <message>
        <source>%1 tasks</source>
        <translation>%1 Aufgaben</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>Approximate time for %1 is %2 or %3</source>
        <translation>Geschätzte Zeit für %1: %2 oder %3</translation>
    </message>
</context>
<context>
    <name>Task</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
</context>
<context>
    <name>TaskFilter</name>
    <message>
        <source>All tasks</source>
        <translation>Alle Aufgaben</translation>
    </message>
    <message>
        <source>Future tasks</source>
        <translation>Offene Aufgaben</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>All dates</source>
        <translation>Alle Termine</translation>
    </message>
    <message>
        <source>Today only</source>
        <translation>Nur heute</translation>
    </message>
    <message>
        <source>This week only</source>
        <translation>Nur diese Woche</translation>
    </message>
    <message>
        <source>Next 7 days only</source>
        <translation>Nur die nächsten 7 Tage</translation>
    </message>
    <message>
        <source>Overdue tasks</source>
        <translation>Überfällige Aufgaben</translation>
    </message>
    <message>
        <source>Today and overdue tasks</source>
        <translation>Heute und überfällig</translation>
    </message>
</context>
<context>
    <name>TaskListModel</name>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Task name</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Estimation (hours)</source>
        <translation>Schätzung (Stunden)</translation>
    </message>
    <message>
        <source>Spent (hours)</source>
        <translation>Aufgewendet (Stunden)</translation>
    </message>
    <message>
        <source>Planned (hours)</source>
        <translation>Geplant (Stunden)</translation>
    </message>
    <message>
        <source>Original estimation (hours)</source>
        <translation>Ursprüngliche Schätzung (Stunden)</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Deadline</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Recurring task</source>
        <translation>Wiederkehrende Aufgabe</translation>
    </message>
</context>
<context>
    <name>Tips</name>
    <message>
        <source>Zentora saves a copy of your plan every few minutes beside the plan file, with the extension &quot;.auto&quot; (for a plan that has no name yet, in your documents folder). If the computer stops before you could save, the next start opens that copy when it is newer than the plan, so at most a few minutes of work are lost.</source>
        <translation>Zentora speichert alle paar Minuten eine Kopie Ihres Plans neben der Plandatei, mit der Endung „.auto“ (für einen Plan ohne Namen in Ihrem Dokumentenordner). Bleibt der Rechner stehen, bevor Sie speichern konnten, öffnet der nächste Start diese Kopie, wenn sie neuer ist als der Plan – so gehen höchstens ein paar Minuten Arbeit verloren.</translation>
    </message>
    <message>
        <source>Choose &quot;Future tasks&quot; in the Filter list to see only the work that is still ahead of you: tasks that are not completed yet.</source>
        <translation>Wählen Sie „Offene Aufgaben“ in der Filterliste, um nur die Arbeit zu sehen, die noch vor Ihnen liegt: Aufgaben, die noch nicht erledigt sind.</translation>
    </message>
    <message>
        <source>Press Tab to move from pane to pane without the mouse: from the task list to the daily plan, its date, the filter list and the categories, and back to the task list.</source>
        <translation>Mit der Tabulatortaste wechseln Sie ohne Maus von Bereich zu Bereich: von der Aufgabenliste zum Tagesplan, zu seinem Datum, zur Filterliste und zu den Kategorien und zurück zur Aufgabenliste.</translation>
    </message>
    <message>
        <source>Lost track of where a task belongs? Select it and choose Item, &quot;Locate category&quot; (Ctrl+K): the categories tree selects the task&apos;s category.</source>
        <translation>Wissen Sie nicht mehr, wohin eine Aufgabe gehört? Wählen Sie sie aus und dann Eintrag, „Kategorie zeigen“ (Strg+K): Der Kategorienbaum wählt die Kategorie der Aufgabe aus.</translation>
    </message>
    <message>
        <source>Item, &quot;Locate schedule&quot; (Ctrl+J) finds the next plan entry of the selected task and shows its day in the daily plan.</source>
        <translation>Eintrag, „Im Tagesplan zeigen“ (Strg+J) findet den nächsten Planeintrag der gewählten Aufgabe und zeigt seinen Tag im Tagesplan.</translation>
    </message>
    <message>
        <source>To move a plan entry to another day, drag it to the left or right edge of the daily plan list and hold it there: the plan turns to the previous or next day every moment, and you drop the entry where it belongs.</source>
        <translation>Um einen Planeintrag auf einen anderen Tag zu verschieben, ziehen Sie ihn an den linken oder rechten Rand der Tagesplanliste und halten ihn dort: Der Plan blättert laufend zum vorherigen oder nächsten Tag, und Sie lassen den Eintrag dort los, wo er hingehört.</translation>
    </message>
    <message>
        <source>Organise your tasks by dragging them from the task list onto a category in the categories tree. Several selected tasks move together.</source>
        <translation>Ordnen Sie Ihre Aufgaben, indem Sie sie aus der Aufgabenliste auf eine Kategorie im Kategorienbaum ziehen. Mehrere gewählte Aufgaben werden zusammen verschoben.</translation>
    </message>
    <message>
        <source>A task grew bigger than planned? Item, &quot;Split&quot; (Ctrl+U) divides it into the part already done and a new task for the work that is left.</source>
        <translation>Ist eine Aufgabe größer geworden als geplant? Eintrag, „Teilen“ (Strg+U) teilt sie in den schon erledigten Teil und eine neue Aufgabe für die verbleibende Arbeit.</translation>
    </message>
    <message>
        <source>Click a column heading of the task list to sort the tasks by that column; click it again to reverse the order. The program remembers your choice.</source>
        <translation>Klicken Sie auf eine Spaltenüberschrift der Aufgabenliste, um die Aufgaben nach dieser Spalte zu sortieren; ein zweiter Klick kehrt die Reihenfolge um. Das Programm merkt sich Ihre Wahl.</translation>
    </message>
    <message>
        <source>Let Zentora set realistic deadlines: Tools, &quot;Arrange deadlines&quot; (F9) spreads the listed tasks over the coming days from their remaining estimates and the hours you work per day.</source>
        <translation>Lassen Sie Zentora realistische Termine setzen: Extras, „Termine festlegen“ (F9) verteilt die aufgelisteten Aufgaben nach ihren verbleibenden Schätzungen und Ihren täglichen Arbeitsstunden auf die kommenden Tage.</translation>
    </message>
    <message>
        <source>There is more to discover: Help, &quot;Hints and Tips&quot; collects ways to plan your day faster.</source>
        <translation>Es gibt noch mehr zu entdecken: Hilfe, „Hinweise und Tipps“ sammelt Wege, Ihren Tag schneller zu planen.</translation>
    </message>
</context>
</TS>
