<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>quantix::CoreMessage</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Gleitkommadivision durch null</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Gleitkommaüberlauf</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Ungültige Gleitkommaoperation</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division durch null</translation>
    </message>
    <message>
        <source>Entry cannot be blank</source>
        <translation>Die Eingabe darf nicht leer sein</translation>
    </message>
    <message>
        <source>Parenthesis do not match</source>
        <translation>Die Klammern passen nicht zusammen</translation>
    </message>
    <message>
        <source>Invalid Expression</source>
        <translation>Ungültiger Ausdruck</translation>
    </message>
    <message>
        <source>Entry could not be evaluated</source>
        <translation>Die Eingabe konnte nicht ausgewertet werden</translation>
    </message>
    <message>
        <source>%1 already exists. A unit&apos;s symbol must be unique.</source>
        <translation>%1 ist bereits vorhanden. Das Kürzel einer Einheit muss eindeutig sein.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>%1 Out of Range 0-%2</source>
        <translation>%1 liegt außerhalb des Bereichs 0–%2</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listenindex außerhalb der Grenzen (%1)</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Lesefehler im Datenstrom</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Schreibfehler im Datenstrom</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>This file either invalid or incomplete.</source>
        <translation>Diese Datei ist ungültig oder unvollständig.</translation>
    </message>
    <message>
        <source>The file %1 is larger than 16 MB, far too large to be read as a text of words.</source>
        <translation>Die Datei %1 ist größer als 16 MB und damit viel zu groß, um als Text aus Wörtern gelesen zu werden.</translation>
    </message>
    <message>
        <source>The answer holds no date of the rates.</source>
        <translation>Die Antwort enthält kein Datum der Kurse.</translation>
    </message>
    <message>
        <source>The date of the rates, &quot;%1&quot;, is not a date of the form yyyy-mm-dd.</source>
        <translation>Das Datum der Kurse, „%1“, ist kein Datum der Form jjjj-mm-tt.</translation>
    </message>
    <message>
        <source>The answer holds no rates.</source>
        <translation>Die Antwort enthält keine Kurse.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a currency code of three capital letters.</source>
        <translation>„%1“ ist kein Währungscode aus drei Großbuchstaben.</translation>
    </message>
    <message>
        <source>The rate of %1 is not a positive number.</source>
        <translation>Der Kurs von %1 ist keine positive Zahl.</translation>
    </message>
    <message>
        <source>The answer lists %1 twice.</source>
        <translation>Die Antwort nennt %1 zweimal.</translation>
    </message>
    <message>
        <source>The answer gives a rate for the euro, which must be its base.</source>
        <translation>Die Antwort nennt einen Kurs für den Euro, der doch ihre Basis sein muss.</translation>
    </message>
    <message>
        <source>The answer has no rate for the US dollar, in which &quot;Currency.txt&quot; counts.</source>
        <translation>Die Antwort enthält keinen Kurs für den US-Dollar, in dem „Currency.txt“ rechnet.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation>Das Bild konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>No default printer is set up.</source>
        <translation>Es ist kein Standarddrucker eingerichtet.</translation>
    </message>
    <message>
        <source>The default printer cannot be used.</source>
        <translation>Der Standarddrucker kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The dialog for this command has not been created.</source>
        <translation>Der Dialog für diesen Befehl wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>Error on Line %1 Item %2
A floating point number was expected but not found.</source>
        <translation>Fehler in Zeile %1, Eintrag %2
Eine Gleitkommazahl wurde erwartet, aber nicht gefunden.</translation>
    </message>
    <message>
        <source>Line %1 of the rate file holds a symbol or name longer than %2 characters.</source>
        <translation>Zeile %1 der Kursdatei enthält ein Kürzel oder einen Namen mit mehr als %2 Zeichen.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Eingabe-/Ausgabefehler</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Gerät oder Adresse nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Gerät oder Ressource belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Kein Verzeichnis</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Zu viele offene Dateien im System</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Programmdatei belegt</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Schreibgeschütztes Dateisystem</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>No locks available</source>
        <translation>Keine Sperren verfügbar</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Ressource vorübergehend nicht verfügbar</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Veralteter Dateizugriff</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Unbekannter Fehler %1</translation>
    </message>
    <message>
        <source>The rate of %1 is out of range.</source>
        <translation>Der Kurs von %1 liegt außerhalb des zulässigen Bereichs.</translation>
    </message>
    <message>
        <source>The rate of the US dollar, in which &quot;Currency.txt&quot; counts, is out of range (0.000001 to 1000000000 dollars per euro).</source>
        <translation>Der Kurs des US-Dollars, in dem „Currency.txt“ rechnet, liegt außerhalb des zulässigen Bereichs (0,000001 bis 1000000000 Dollar je Euro).</translation>
    </message>
    <message>
        <source>%1: Stream read error</source>
        <translation>%1: Lesefehler im Datenstrom</translation>
    </message>
    <message>
        <source>%1: Invalid property value</source>
        <translation>%1: Ungültiger Eigenschaftswert</translation>
    </message>
    <message>
        <source>unknown unit &apos;%1&apos;; did you mean %2?</source>
        <translation>unbekannte Einheit &apos;%1&apos;; meinten Sie %2?</translation>
    </message>
    <message>
        <source>unknown unit &apos;%1&apos;</source>
        <translation>unbekannte Einheit &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1: no category has this dimension</source>
        <translation>%1: keine Kategorie hat diese Dimension</translation>
    </message>
    <message>
        <source>several readings: %1; write the unit as the catalogue does</source>
        <translation>mehrere Lesarten: %1; schreiben Sie die Einheit wie der Katalog</translation>
    </message>
    <message>
        <source>the terms differ in dimension: %1</source>
        <translation>die Glieder haben verschiedene Dimensionen: %1</translation>
    </message>
    <message>
        <source>temperatures cannot be added; write a difference (dC, dF)</source>
        <translation>Temperaturen lassen sich nicht addieren; schreiben Sie eine Differenz (dC, dF)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no value followed by a unit</source>
        <translation>&apos;%1&apos; ist kein Wert mit folgender Einheit</translation>
    </message>
    <message>
        <source>cannot read the unit &apos;%1&apos;</source>
        <translation>die Einheit &apos;%1&apos; ist nicht lesbar</translation>
    </message>
    <message>
        <source>%1 chosen; %2 has this dimension too</source>
        <translation>%1 gewählt; %2 hat dieselbe Dimension</translation>
    </message>
    <message>
        <source>The answer is larger than %1 MB.</source>
        <translation>Die Antwort ist größer als %1 MB.</translation>
    </message>
    <message>
        <source>The answer is empty.</source>
        <translation>Die Antwort ist leer.</translation>
    </message>
    <message>
        <source>The answer is not the euro reference rate file: it begins with &lt;%1&gt;.</source>
        <translation>Die Antwort ist nicht die Datei der Euro-Referenzkurse: Sie beginnt mit &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>The answer is not well-formed XML: %1 (line %2).</source>
        <translation>Die Antwort ist kein wohlgeformtes XML: %1 (Zeile %2).</translation>
    </message>
    <message>
        <source>The answer is not XML: %1</source>
        <translation>Die Antwort ist kein XML: %1</translation>
    </message>
    <message>
        <source>The answer is not the world rate feed: %1 at byte %2.</source>
        <translation>Die Antwort ist nicht die Liste der weltweiten Kurse: %1 bei Byte %2.</translation>
    </message>
    <message>
        <source>The answer lists the member %1 twice.</source>
        <translation>Die Antwort nennt das Element %1 zweimal.</translation>
    </message>
    <message>
        <source>The answer lists more than %1 currencies.</source>
        <translation>Die Antwort nennt mehr als %1 Währungen.</translation>
    </message>
    <message>
        <source>The world rate feed answered %1 rather than &quot;success&quot;.</source>
        <translation>Die Liste der weltweiten Kurse antwortete %1 statt „success“.</translation>
    </message>
    <message>
        <source>The world rate feed counts in %1 rather than US dollars.</source>
        <translation>Die Liste der weltweiten Kurse rechnet in %1 statt in US-Dollar.</translation>
    </message>
    <message>
        <source>The date of the rates, %1, is more than %2 days after today.</source>
        <translation>Das Datum der Kurse, %1, liegt mehr als %2 Tage nach heute.</translation>
    </message>
    <message>
        <source>The rate of %1, &quot;%2&quot;, is not a positive number.</source>
        <translation>Der Kurs von %1, „%2“, ist keine positive Zahl.</translation>
    </message>
</context>
<context>
    <name>quantix::FindUnitPopup</name>
    <message>
        <source>Find a unit by its symbol or name</source>
        <translation>Einheit nach Kürzel oder Name suchen</translation>
    </message>
    <message>
        <source>No unit can hold that text.</source>
        <translation>Keine Einheit kann diesen Text enthalten.</translation>
    </message>
    <message>
        <source>No unit matches.</source>
        <translation>Keine Einheit passt.</translation>
    </message>
    <message>
        <source>1 unit</source>
        <translation>1 Einheit</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 Einheiten</translation>
    </message>
    <message>
        <source>Find a Unit</source>
        <translation>Einheit suchen</translation>
    </message>
    <message>
        <source>Symbol or name</source>
        <translation>Kürzel oder Name</translation>
    </message>
    <message>
        <source>Matching units</source>
        <translation>Passende Einheiten</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Enter shows this quantity.</source>
        <translation>Enter zeigt diese Größe.</translation>
    </message>
</context>
<context>
    <name>quantix::MessageBoxes</name>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>quantix::Program</name>
    <message>
        <source>Quantix cannot find a folder it may write its packages to.</source>
        <translation>Quantix findet keinen Ordner, in den es seine Pakete schreiben darf.</translation>
    </message>
    <message>
        <source>Quantix cannot lock its folder %1: %2.</source>
        <translation>Quantix kann seinen Ordner %1 nicht sperren: %2.</translation>
    </message>
    <message>
        <source>Quantix is already running from this folder.</source>
        <translation>Quantix läuft bereits mit diesem Ordner.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be saved as %2:
%3

Retry, or discard the changes made to it?</source>
        <translation>Das Paket „%1“ konnte nicht als %2 gespeichert werden:
%3

Wiederholen oder die Änderungen daran verwerfen?</translation>
    </message>
</context>
<context>
    <name>quantix::TApplication</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>quantix::TDataEdit</name>
    <message>
        <source>Entry must be a valid integer.</source>
        <translation>Die Eingabe muss eine gültige ganze Zahl sein.</translation>
    </message>
    <message>
        <source>Entry must be an integer.</source>
        <translation>Die Eingabe muss eine ganze Zahl sein.</translation>
    </message>
    <message>
        <source>Entry must be greater than or equal to %1</source>
        <translation>Die Eingabe muss größer oder gleich %1 sein</translation>
    </message>
    <message>
        <source>Entry must be less than or equal to %1</source>
        <translation>Die Eingabe muss kleiner oder gleich %1 sein</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmAddUnit</name>
    <message>
        <source>Please enter a new unit name.</source>
        <translation>Bitte geben Sie eine neue Einheit ein.</translation>
    </message>
    <message>
        <source>Symbol:</source>
        <translation>Kürzel:</translation>
    </message>
    <message>
        <source>Definition:</source>
        <translation>Bezeichnung:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>How many %1 equal this unit?</source>
        <translation>Wie vielen %1 entspricht diese Einheit?</translation>
    </message>
    <message>
        <source>(This is the default unit for %1.)</source>
        <translation>(Dies ist die Standardeinheit für %1.)</translation>
    </message>
    <message>
        <source>The symbol contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>Das Kürzel enthält das Zeichen „%1“, das eine Paketdatei nicht speichern kann. Bitte verwenden Sie andere Zeichen.</translation>
    </message>
    <message>
        <source>The definition contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>Die Bezeichnung enthält das Zeichen „%1“, das eine Paketdatei nicht speichern kann. Bitte verwenden Sie andere Zeichen.</translation>
    </message>
    <message>
        <source>New Unit</source>
        <translation>Neue Einheit</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmMain</name>
    <message>
        <source>Hide Unit Definitions</source>
        <translation>Einheitendefinitionen ausblenden</translation>
    </message>
    <message>
        <source>Show Unit Definitions</source>
        <translation>Einheitendefinitionen anzeigen</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Kategorie löschen</translation>
    </message>
    <message>
        <source>New Unit</source>
        <translation>Neue Einheit</translation>
    </message>
    <message>
        <source>Delete Unit</source>
        <translation>Einheit löschen</translation>
    </message>
    <message>
        <source>Set as Default Unit</source>
        <translation>Als Standardeinheit festlegen</translation>
    </message>
    <message>
        <source>Hide Unit</source>
        <translation>Einheit ausblenden</translation>
    </message>
    <message>
        <source>Show Hidden Units</source>
        <translation>Ausgeblendete Einheiten anzeigen</translation>
    </message>
    <message>
        <source>Print Units</source>
        <translation>Einheiten drucken</translation>
    </message>
    <message>
        <source>Change Number Format</source>
        <translation>Zahlenformat wechseln</translation>
    </message>
    <message>
        <source>Install Built-In Categories</source>
        <translation>Mitgelieferte Kategorien installieren</translation>
    </message>
    <message>
        <source>About Quantix</source>
        <translation>Über Quantix</translation>
    </message>
    <message>
        <source>Open Calculator</source>
        <translation>Rechner öffnen</translation>
    </message>
    <message>
        <source>Update Currency Rates</source>
        <translation>Wechselkurse aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Kategorien:</translation>
    </message>
    <message>
        <source>&amp;Enter a value or expression.</source>
        <translation>&amp;Wert oder Ausdruck eingeben.</translation>
    </message>
    <message>
        <source>&amp;Select a unit type.</source>
        <translation>&amp;Einheit wählen.</translation>
    </message>
    <message>
        <source>&amp;Precision:</source>
        <translation>&amp;Genauigkeit:</translation>
    </message>
    <message>
        <source>List of &amp;Units:</source>
        <translation>&amp;Liste der Einheiten:</translation>
    </message>
    <message>
        <source>Converted Values:</source>
        <translation>Umgerechnete Werte:</translation>
    </message>
    <message>
        <source>Choose a Package</source>
        <translation>Paket wählen</translation>
    </message>
    <message>
        <source>Copy Value</source>
        <translation>Wert kopieren</translation>
    </message>
    <message>
        <source>Add Unit</source>
        <translation>Einheit hinzufügen</translation>
    </message>
    <message>
        <source>Show Units</source>
        <translation>Einheiten anzeigen</translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>Als Standard festlegen</translation>
    </message>
    <message>
        <source>Number Format</source>
        <translation>Zahlenformat</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Definitionen</translation>
    </message>
    <message>
        <source>Stay on Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>If you add any categories that had been previously installed, they will be restored to their default settings, destroying any custom units in the particular category, restoring all deleted built-in units, and unhiding any hidden units.

Press OK to install or reinstall desired built-in categories.</source>
        <translation>Wenn Sie Kategorien hinzufügen, die schon einmal installiert waren, werden diese auf ihre Grundeinstellungen zurückgesetzt: Eigene Einheiten der jeweiligen Kategorie gehen verloren, alle gelöschten mitgelieferten Einheiten kehren zurück und alle ausgeblendeten Einheiten werden wieder eingeblendet.

Klicken Sie auf OK, um die gewünschten mitgelieferten Kategorien zu installieren oder neu zu installieren.</translation>
    </message>
    <message>
        <source>If you add any categories that had been previously installed, all deleted units in the reinstalled categories will be restored; all hidden units will become visible.

Press OK to install or reinstall desired built-in categories.</source>
        <translation>Wenn Sie Kategorien hinzufügen, die schon einmal installiert waren, kehren alle gelöschten Einheiten dieser Kategorien zurück; alle ausgeblendeten Einheiten werden wieder sichtbar.

Klicken Sie auf OK, um die gewünschten mitgelieferten Kategorien zu installieren oder neu zu installieren.</translation>
    </message>
    <message>
        <source>Delete the category &quot;%1&quot; with the units you added to it?</source>
        <translation>Kategorie „%1“ samt Ihren eigenen Einheiten löschen?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Find a Unit</source>
        <translation>Einheit suchen</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Tabelle kopieren</translation>
    </message>
    <message>
        <source>Anywhere in the window</source>
        <translation>Überall im Fenster</translation>
    </message>
    <message>
        <source>In the category list</source>
        <translation>In der Kategorienliste</translation>
    </message>
    <message>
        <source>In the table of units</source>
        <translation>In der Einheitentabelle</translation>
    </message>
    <message>
        <source>In the unit selector, the precision field and the package selector</source>
        <translation>In der Einheitenauswahl, im Feld „Genauigkeit“ und in der Paketauswahl</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Increase precision</source>
        <translation>Genauigkeit erhöhen</translation>
    </message>
    <message>
        <source>Decrease precision</source>
        <translation>Genauigkeit verringern</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Weitere Befehle</translation>
    </message>
    <message>
        <source>The conversion to &quot;%1&quot; failed: %2</source>
        <translation>Die Umrechnung in „%1“ ist fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmNewCategory</name>
    <message>
        <source>Please enter a new category name.</source>
        <translation>Name der neuen Kategorie:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The category name contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>Der Kategoriename enthält das Zeichen „%1“, das eine Paketdatei nicht speichern kann. Bitte verwenden Sie andere Zeichen.</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
</context>
<context>
    <name>quantix::TRateCommand</name>
    <message>
        <source>The currency rates were not updated. %1 &quot;Currency.txt&quot; is unchanged.</source>
        <translation>Die Wechselkurse wurden nicht aktualisiert. %1 „Currency.txt“ bleibt unverändert.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>No scratch folder: %1.</source>
        <translation>Kein temporärer Ordner: %1.</translation>
    </message>
    <message>
        <source>No scratch file: %1.</source>
        <translation>Keine temporäre Datei: %1.</translation>
    </message>
    <message>
        <source>The rewritten file would not install: %1.</source>
        <translation>Die neu geschriebene Datei ließe sich nicht installieren: %1.</translation>
    </message>
    <message>
        <source>Update Currency Rates</source>
        <translation>Wechselkurse aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The rate update was cancelled.</source>
        <translation>Die Aktualisierung der Kurse wurde abgebrochen.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>&quot;Currency.txt&quot; holds the rates of %1; Currency was not reinstalled.</source>
        <translation>„Currency.txt“ enthält die Kurse vom %1; Currency wurde nicht neu installiert.</translation>
    </message>
    <message>
        <source>Downloading currency rates...</source>
        <translation>Wechselkurse werden geladen …</translation>
    </message>
    <message>
        <source>Downloading the currency rates from %1...
Press Cancel or Escape to stop.</source>
        <translation>Die Wechselkurse werden von %1 geladen …
Zum Beenden „Abbrechen“ oder Esc drücken.</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format of the rates</comment>
        <translation>d. MMM yyyy</translation>
    </message>
    <message>
        <source>The daily rate update failed: %1</source>
        <translation>Die tägliche Kursaktualisierung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>One source failed, the other&apos;s rates were taken: %1</source>
        <translation>Eine Quelle ist ausgefallen, die Kurse der anderen wurden übernommen: %1</translation>
    </message>
    <message>
        <source>Out of range and left unchanged: %1.</source>
        <translation>Außerhalb des Bereichs und unverändert: %1.</translation>
    </message>
    <message>
        <source>Rates of %1.</source>
        <translation>Kurse vom %1.</translation>
    </message>
    <message>
        <source>Rates of %1 for %2 currencies</source>
        <translation>Kurse vom %1 für %2 Währungen</translation>
    </message>
    <message>
        <source>Rates of %1 for %2 currencies; %3 older (tool tips)</source>
        <translation>Kurse vom %1 für %2 Währungen; %3 ältere (Tooltips)</translation>
    </message>
    <message>
        <source>The euro and the currencies it lists from the European Central Bank, the others from %1 (%2); the tool tip of an older row tells its date.</source>
        <translation>Der Euro und die von ihr geführten Währungen von der Europäischen Zentralbank, die anderen von %1 (%2); der Tooltip einer älteren Zeile nennt ihr Datum.</translation>
    </message>
    <message>
        <source>Rate of %1, %2</source>
        <translation>Kurs vom %1, %2</translation>
    </message>
    <message>
        <source>Rate of an unknown date</source>
        <translation>Kurs unbekannten Datums</translation>
    </message>
    <message>
        <source>Update Automatically</source>
        <translation>Automatisch aktualisieren</translation>
    </message>
</context>
<context>
    <name>quantix::TRateDownload</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1 milliseconds</source>
        <translation>%1 Millisekunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid address.</source>
        <translation>„%1“ ist keine gültige Adresse.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file on this computer.</source>
        <translation>„%1“ ist keine Datei auf diesem Computer.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no server.</source>
        <translation>„%1“ nennt keinen Server.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an unencrypted http: address; only https: addresses are used (http: only on this computer, 127.0.0.1 or ::1).</source>
        <translation>„%1“ ist eine unverschlüsselte http:-Adresse; verwendet werden nur https:-Adressen (http: nur auf diesem Computer, 127.0.0.1 oder ::1).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither an https: nor a file: address.</source>
        <translation>„%1“ ist weder eine https:- noch eine file:-Adresse.</translation>
    </message>
    <message>
        <source>The update was cancelled.</source>
        <translation>Die Aktualisierung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The answer is larger than %1.</source>
        <translation>Die Antwort ist größer als %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file on this computer; a server may not send the request there.</source>
        <translation>„%1“ ist eine Datei auf diesem Computer; ein Server darf die Anfrage nicht dorthin weiterleiten.</translation>
    </message>
    <message>
        <source>The server sent the request on to another address, which is not followed: %1</source>
        <translation>Der Server hat die Anfrage an eine andere Adresse weitergeleitet, der nicht gefolgt wird: %1</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1%2.</source>
        <translation>Der Server antwortete mit dem HTTP-Status %1%2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>No connection to %1: %2.</source>
        <translation>Keine Verbindung zu %1: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an unencrypted http: address; a request made over https: is not sent on to one.</source>
        <translation>„%1“ ist eine unverschlüsselte http:-Adresse; eine über https: gestellte Anfrage wird nicht an eine solche weitergeleitet.</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2.</source>
        <translation>Die Datei %1 ist größer als %2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it is a folder.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: Sie ist ein Ordner.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it is no regular file but a pipe or a device.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: Sie ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät.</translation>
    </message>
    <message>
        <source>The server sent the request on more than %1 times: too many redirects.</source>
        <translation>Der Server hat die Anfrage mehr als %1-mal weitergeleitet: zu viele Weiterleitungen.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not accepted: %2.</source>
        <translation>Das Zertifikat von %1 wird nicht anerkannt: %2.</translation>
    </message>
    <message>
        <source>No answer came from %1 within %2.</source>
        <translation>Von %1 kam innerhalb von %2 keine Antwort.</translation>
    </message>
</context>
<context>
    <name>quantix::TRatesFetch</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>quantix::TUnitTableModel</name>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Converted value</source>
        <translation>Umgerechneter Wert</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmAbout</name>
    <message>
        <source>About Quantix</source>
        <translation>Über Quantix</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Converts a quantity into every unit of its category at once.</source>
        <translation>Rechnet eine Größe auf einmal in alle Einheiten ihrer Kategorie um.</translation>
    </message>
    <message>
        <source>Please report problems at %1.</source>
        <translation>Bitte melden Sie Probleme unter %1.</translation>
    </message>
    <message>
        <source>Quantix is released under the MIT licence:</source>
        <translation>Quantix steht unter der MIT-Lizenz:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Keyboard:</source>
        <translation>Tastatur:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Currency rates: the euro reference rates of the European Central Bank, and for the other currencies %1.</source>
        <translation>Währungskurse: die Euro-Referenzkurse der Europäischen Zentralbank und für die anderen Währungen %1.</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmInstallCat</name>
    <message>
        <source>The package caption holds characters that a package file cannot store. Please choose another caption.</source>
        <translation>Der Paketname enthält Zeichen, die eine Paketdatei nicht speichern kann. Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Custom Package</source>
        <translation>Eigenes Paket</translation>
    </message>
    <message>
        <source>ADD -&gt;</source>
        <translation>WÄHLEN →</translation>
    </message>
    <message>
        <source>&lt;- DELETE</source>
        <translation>← ENTFERNEN</translation>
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
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Custom Category</source>
        <translation>Eigene Kategorie</translation>
    </message>
    <message>
        <source>No categories are currently stored on your computer. Quantix needs at least one to proceed.</source>
        <translation>Auf Ihrem Computer sind keine Kategorien gespeichert. Quantix braucht mindestens eine.</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install by moving them into the right column, and then press OK.</source>
        <translation>Bitte wählen Sie die gewünschten Kategorien, indem Sie sie in die rechte Spalte verschieben, und klicken Sie dann auf OK.</translation>
    </message>
    <message>
        <source>This package has no categories in it!</source>
        <translation>Dieses Paket enthält keine Kategorien!</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install by moving them into the right column. Press OK when you&apos;re finished.</source>
        <translation>Bitte wählen Sie die gewünschten Kategorien, indem Sie sie in die rechte Spalte verschieben. Klicken Sie danach auf OK.</translation>
    </message>
    <message>
        <source>The categories you currently have installed should be visible in the window at the left.</source>
        <translation>Die derzeit installierten Kategorien sehen Sie links im Hauptfenster.</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install or reinstall by moving them into the right column. Press OK when you&apos;re finished.</source>
        <translation>Wählen Sie die Kategorien, die Sie (neu) installieren möchten, indem Sie sie in die rechte Spalte verschieben. Klicken Sie danach auf OK.</translation>
    </message>
    <message>
        <source>Install Categories</source>
        <translation>Kategorien wählen</translation>
    </message>
    <message>
        <source>Package caption</source>
        <translation>Paketname</translation>
    </message>
    <message>
        <source>Built-in categories</source>
        <translation>Mitgelieferte Kategorien</translation>
    </message>
    <message>
        <source>Enter moves the selected categories to the categories to install.</source>
        <translation>Die Eingabetaste verschiebt die markierten Kategorien zu den zu installierenden Kategorien.</translation>
    </message>
    <message>
        <source>Categories to install</source>
        <translation>Zu installierende Kategorien</translation>
    </message>
    <message>
        <source>Enter or Delete moves the selected categories back to the built-in categories.</source>
        <translation>Die Eingabe- oder Entfernen-Taste verschiebt die markierten Kategorien zurück zu den mitgelieferten Kategorien.</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmNewBaseUnit</name>
    <message>
        <source>Select Default Unit</source>
        <translation>Standardeinheit wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have deleted the Default Unit for %1!

Please select a new Default Unit from the available units at the left.</source>
        <translation>Sie haben die Standardeinheit für %1 gelöscht!

Bitte wählen Sie links eine neue Standardeinheit.</translation>
    </message>
    <message>
        <source>Available units</source>
        <translation>Vorhandene Einheiten</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmShowHidden</name>
    <message>
        <source>Show Hidden Units</source>
        <translation>Ausgeblendete Einheiten anzeigen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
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
        <source>All of the Units to the left are currently hidden. Select the units you would like to unhide then hit OK.</source>
        <translation>Alle Einheiten links sind derzeit ausgeblendet. Wählen Sie die Einheiten, die Sie wieder einblenden möchten, und klicken Sie dann auf OK.</translation>
    </message>
    <message>
        <source>Hidden units</source>
        <translation>Ausgeblendete Einheiten</translation>
    </message>
</context>
<context>
    <name>quantix::UnitMatchModel</name>
    <message>
        <source>hidden</source>
        <translation>ausgeblendet</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
</TS>
