<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>quantix::CoreMessage</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Division par zéro en virgule flottante</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Dépassement de capacité en virgule flottante</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Opération en virgule flottante invalide</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>Division par zéro</translation>
    </message>
    <message>
        <source>Entry cannot be blank</source>
        <translation>La saisie ne peut pas être vide</translation>
    </message>
    <message>
        <source>Parenthesis do not match</source>
        <translation>Les parenthèses ne correspondent pas</translation>
    </message>
    <message>
        <source>Invalid Expression</source>
        <translation>Expression invalide</translation>
    </message>
    <message>
        <source>Entry could not be evaluated</source>
        <translation>La saisie n’a pas pu être évaluée</translation>
    </message>
    <message>
        <source>%1 already exists. A unit&apos;s symbol must be unique.</source>
        <translation>%1 existe déjà. Le symbole d’une unité doit être unique.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 existe déjà.</translation>
    </message>
    <message>
        <source>%1 Out of Range 0-%2</source>
        <translation>%1 hors de l’intervalle 0-%2</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice de liste hors limites (%1)</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>Invalid property value</source>
        <translation>Valeur de propriété invalide</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d’écriture du flux</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d’ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier invalide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d’E/S %1</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>This file either invalid or incomplete.</source>
        <translation>Ce fichier est invalide ou incomplet.</translation>
    </message>
    <message>
        <source>The file %1 is larger than 16 MB, far too large to be read as a text of words.</source>
        <translation>Le fichier %1 dépasse 16 Mo&#xa0;: il est bien trop grand pour être lu comme un texte de mots.</translation>
    </message>
    <message>
        <source>The answer holds no date of the rates.</source>
        <translation>La réponse ne contient pas la date des taux.</translation>
    </message>
    <message>
        <source>The date of the rates, &quot;%1&quot;, is not a date of the form yyyy-mm-dd.</source>
        <translation>La date des taux, «&#xa0;%1&#xa0;», n’est pas une date de la forme aaaa-mm-jj.</translation>
    </message>
    <message>
        <source>The answer holds no rates.</source>
        <translation>La réponse ne contient aucun taux.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a currency code of three capital letters.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un code de devise de trois lettres majuscules.</translation>
    </message>
    <message>
        <source>The rate of %1 is not a positive number.</source>
        <translation>Le taux de %1 n’est pas un nombre positif.</translation>
    </message>
    <message>
        <source>The answer lists %1 twice.</source>
        <translation>La réponse cite %1 deux fois.</translation>
    </message>
    <message>
        <source>The answer gives a rate for the euro, which must be its base.</source>
        <translation>La réponse donne un taux pour l’euro, qui doit pourtant en être la base.</translation>
    </message>
    <message>
        <source>The answer has no rate for the US dollar, in which &quot;Currency.txt&quot; counts.</source>
        <translation>La réponse ne donne aucun taux pour le dollar américain, dans lequel compte «&#xa0;Currency.txt&#xa0;».</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>L’imprimante n’a pas pu être démarrée.</translation>
    </message>
    <message>
        <source>The picture could not be printed.</source>
        <translation>L’image n’a pas pu être imprimée.</translation>
    </message>
    <message>
        <source>No default printer is set up.</source>
        <translation>Aucune imprimante par défaut n’est configurée.</translation>
    </message>
    <message>
        <source>The default printer cannot be used.</source>
        <translation>L’imprimante par défaut ne peut pas être utilisée.</translation>
    </message>
    <message>
        <source>The dialog for this command has not been created.</source>
        <translation>La boîte de dialogue de cette commande n’a pas été créée.</translation>
    </message>
    <message>
        <source>Error on Line %1 Item %2
A floating point number was expected but not found.</source>
        <translation>Erreur à la ligne %1, élément %2
Un nombre à virgule flottante était attendu mais n’a pas été trouvé.</translation>
    </message>
    <message>
        <source>Line %1 of the rate file holds a symbol or name longer than %2 characters.</source>
        <translation>La ligne %1 du fichier des taux contient un symbole ou un nom de plus de %2 caractères.</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Aucun fichier ou dossier de ce nom</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Erreur d’entrée/sortie</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Aucun périphérique ou adresse</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Opération non permise</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Périphérique ou ressource occupé</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Le fichier existe</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>N’est pas un dossier</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Est un dossier</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Argument invalide</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Trop de fichiers ouverts dans le système</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Fichier programme occupé</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Fichier trop volumineux</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Plus de place sur le périphérique</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Système de fichiers en lecture seule</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nom de fichier trop long</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Trop de niveaux de liens symboliques</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Quota de disque dépassé</translation>
    </message>
    <message>
        <source>No locks available</source>
        <translation>Aucun verrou disponible</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Ressource temporairement indisponible</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Descripteur de fichier périmé</translation>
    </message>
    <message>
        <source>Unknown error %1</source>
        <translation>Erreur inconnue %1</translation>
    </message>
    <message>
        <source>The rate of %1 is out of range.</source>
        <translation>Le taux de %1 est hors des limites admises.</translation>
    </message>
    <message>
        <source>The rate of the US dollar, in which &quot;Currency.txt&quot; counts, is out of range (0.000001 to 1000000000 dollars per euro).</source>
        <translation>Le taux du dollar américain, dans lequel compte «&#xa0;Currency.txt&#xa0;», est hors des limites admises (0,000001 à 1000000000 dollars par euro).</translation>
    </message>
    <message>
        <source>%1: Stream read error</source>
        <translation>%1 : Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>%1: Invalid property value</source>
        <translation>%1 : Valeur de propriété invalide</translation>
    </message>
    <message>
        <source>unknown unit &apos;%1&apos;; did you mean %2?</source>
        <translation>unité inconnue &apos;%1&apos; ; vouliez-vous dire %2 ?</translation>
    </message>
    <message>
        <source>unknown unit &apos;%1&apos;</source>
        <translation>unité inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1: no category has this dimension</source>
        <translation>%1 : aucune catégorie n&apos;a cette dimension</translation>
    </message>
    <message>
        <source>several readings: %1; write the unit as the catalogue does</source>
        <translation>plusieurs lectures : %1 ; écrivez l&apos;unité comme le catalogue</translation>
    </message>
    <message>
        <source>the terms differ in dimension: %1</source>
        <translation>les termes diffèrent de dimension : %1</translation>
    </message>
    <message>
        <source>temperatures cannot be added; write a difference (dC, dF)</source>
        <translation>des températures ne s&apos;additionnent pas ; écrivez une différence (dC, dF)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no value followed by a unit</source>
        <translation>&apos;%1&apos; n&apos;est pas une valeur suivie d&apos;une unité</translation>
    </message>
    <message>
        <source>cannot read the unit &apos;%1&apos;</source>
        <translation>impossible de lire l&apos;unité &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 chosen; %2 has this dimension too</source>
        <translation>%1 choisi ; %2 a aussi cette dimension</translation>
    </message>
    <message>
        <source>The answer is larger than %1 MB.</source>
        <translation>La réponse dépasse %1 Mo.</translation>
    </message>
    <message>
        <source>The answer is empty.</source>
        <translation>La réponse est vide.</translation>
    </message>
    <message>
        <source>The answer is not the euro reference rate file: it begins with &lt;%1&gt;.</source>
        <translation>La réponse n’est pas le fichier des taux de référence de l’euro : elle commence par &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>The answer is not well-formed XML: %1 (line %2).</source>
        <translation>La réponse n’est pas du XML bien formé : %1 (ligne %2).</translation>
    </message>
    <message>
        <source>The answer is not XML: %1</source>
        <translation>La réponse n’est pas du XML : %1</translation>
    </message>
    <message>
        <source>The answer is not the world rate feed: %1 at byte %2.</source>
        <translation>La réponse n’est pas la liste des taux mondiaux : %1 à l’octet %2.</translation>
    </message>
    <message>
        <source>The answer lists the member %1 twice.</source>
        <translation>La réponse cite deux fois le membre %1.</translation>
    </message>
    <message>
        <source>The answer lists more than %1 currencies.</source>
        <translation>La réponse cite plus de %1 monnaies.</translation>
    </message>
    <message>
        <source>The world rate feed answered %1 rather than &quot;success&quot;.</source>
        <translation>La liste des taux mondiaux a répondu %1 au lieu de « success ».</translation>
    </message>
    <message>
        <source>The world rate feed counts in %1 rather than US dollars.</source>
        <translation>La liste des taux mondiaux compte en %1 et non en dollars américains.</translation>
    </message>
    <message>
        <source>The date of the rates, %1, is more than %2 days after today.</source>
        <translation>La date des taux, %1, dépasse aujourd’hui de plus de %2 jours.</translation>
    </message>
    <message>
        <source>The rate of %1, &quot;%2&quot;, is not a positive number.</source>
        <translation>Le taux de %1, « %2 », n’est pas un nombre positif.</translation>
    </message>
</context>
<context>
    <name>quantix::FindUnitPopup</name>
    <message>
        <source>Find a unit by its symbol or name</source>
        <translation>Rechercher une unité par son symbole ou son nom</translation>
    </message>
    <message>
        <source>No unit can hold that text.</source>
        <translation>Aucune unité ne peut contenir ce texte.</translation>
    </message>
    <message>
        <source>No unit matches.</source>
        <translation>Aucune unité ne correspond.</translation>
    </message>
    <message>
        <source>1 unit</source>
        <translation>1 unité</translation>
    </message>
    <message>
        <source>%1 units</source>
        <translation>%1 unités</translation>
    </message>
    <message>
        <source>Find a Unit</source>
        <translation>Rechercher une unité</translation>
    </message>
    <message>
        <source>Symbol or name</source>
        <translation>Symbole ou nom</translation>
    </message>
    <message>
        <source>Matching units</source>
        <translation>Unités trouvées</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>Enter shows this quantity.</source>
        <translation>Entrée affiche cette grandeur.</translation>
    </message>
</context>
<context>
    <name>quantix::MessageBoxes</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>quantix::Program</name>
    <message>
        <source>Quantix cannot find a folder it may write its packages to.</source>
        <translation>Quantix ne trouve aucun dossier où il puisse écrire ses paquets.</translation>
    </message>
    <message>
        <source>Quantix cannot lock its folder %1: %2.</source>
        <translation>Quantix ne peut pas verrouiller son dossier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Quantix is already running from this folder.</source>
        <translation>Quantix est déjà lancé depuis ce dossier.</translation>
    </message>
    <message>
        <source>The package &quot;%1&quot; could not be saved as %2:
%3

Retry, or discard the changes made to it?</source>
        <translation>Le paquet «&#xa0;%1&#xa0;» n’a pas pu être enregistré sous %2&#xa0;:
%3

Réessayer, ou ne pas tenir compte des modifications qui y ont été faites&#xa0;?</translation>
    </message>
</context>
<context>
    <name>quantix::TApplication</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Une erreur inconnue s’est produite</translation>
    </message>
</context>
<context>
    <name>quantix::TDataEdit</name>
    <message>
        <source>Entry must be a valid integer.</source>
        <translation>La saisie doit être un entier valide.</translation>
    </message>
    <message>
        <source>Entry must be an integer.</source>
        <translation>La saisie doit être un nombre entier.</translation>
    </message>
    <message>
        <source>Entry must be greater than or equal to %1</source>
        <translation>La saisie doit être supérieure ou égale à %1</translation>
    </message>
    <message>
        <source>Entry must be less than or equal to %1</source>
        <translation>La saisie doit être inférieure ou égale à %1</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmAddUnit</name>
    <message>
        <source>Please enter a new unit name.</source>
        <translation>Veuillez saisir une nouvelle unité.</translation>
    </message>
    <message>
        <source>Symbol:</source>
        <translation>Symbole&#xa0;:</translation>
    </message>
    <message>
        <source>Definition:</source>
        <translation>Définition&#xa0;:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>How many %1 equal this unit?</source>
        <translation>À combien de %1 correspond cette unité&#xa0;?</translation>
    </message>
    <message>
        <source>(This is the default unit for %1.)</source>
        <translation>(Ceci est l’unité par défaut de %1.)</translation>
    </message>
    <message>
        <source>The symbol contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>Le symbole contient le caractère «&#xa0;%1&#xa0;», qu’un fichier de paquet ne peut pas enregistrer. Veuillez utiliser d’autres caractères.</translation>
    </message>
    <message>
        <source>The definition contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>La définition contient le caractère «&#xa0;%1&#xa0;», qu’un fichier de paquet ne peut pas enregistrer. Veuillez utiliser d’autres caractères.</translation>
    </message>
    <message>
        <source>New Unit</source>
        <translation>Nouvelle unité</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmMain</name>
    <message>
        <source>Hide Unit Definitions</source>
        <translation>Masquer les définitions des unités</translation>
    </message>
    <message>
        <source>Show Unit Definitions</source>
        <translation>Afficher les définitions des unités</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Delete Category</source>
        <translation>Supprimer la catégorie</translation>
    </message>
    <message>
        <source>New Unit</source>
        <translation>Nouvelle unité</translation>
    </message>
    <message>
        <source>Delete Unit</source>
        <translation>Supprimer l’unité</translation>
    </message>
    <message>
        <source>Set as Default Unit</source>
        <translation>Définir comme unité par défaut</translation>
    </message>
    <message>
        <source>Hide Unit</source>
        <translation>Masquer l’unité</translation>
    </message>
    <message>
        <source>Show Hidden Units</source>
        <translation>Afficher les unités masquées</translation>
    </message>
    <message>
        <source>Print Units</source>
        <translation>Imprimer les unités</translation>
    </message>
    <message>
        <source>Change Number Format</source>
        <translation>Changer le format des nombres</translation>
    </message>
    <message>
        <source>Install Built-In Categories</source>
        <translation>Installer les catégories fournies</translation>
    </message>
    <message>
        <source>About Quantix</source>
        <translation>À propos de Quantix</translation>
    </message>
    <message>
        <source>Open Calculator</source>
        <translation>Ouvrir la calculatrice</translation>
    </message>
    <message>
        <source>Update Currency Rates</source>
        <translation>Mettre à jour les taux de change</translation>
    </message>
    <message>
        <source>&amp;Categories:</source>
        <translation>&amp;Catégories&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Enter a value or expression.</source>
        <translation>Saisir une &amp;valeur ou une expression.</translation>
    </message>
    <message>
        <source>&amp;Select a unit type.</source>
        <translation>Choisir une &amp;unité.</translation>
    </message>
    <message>
        <source>&amp;Precision:</source>
        <translation>&amp;Précision&#xa0;:</translation>
    </message>
    <message>
        <source>List of &amp;Units:</source>
        <translation>&amp;Liste des unités&#xa0;:</translation>
    </message>
    <message>
        <source>Converted Values:</source>
        <translation>Valeurs converties&#xa0;:</translation>
    </message>
    <message>
        <source>Choose a Package</source>
        <translation>Choisir un paquet</translation>
    </message>
    <message>
        <source>Copy Value</source>
        <translation>Copier la valeur</translation>
    </message>
    <message>
        <source>Add Unit</source>
        <translation>Ajouter une unité</translation>
    </message>
    <message>
        <source>Show Units</source>
        <translation>Afficher les unités</translation>
    </message>
    <message>
        <source>Set Default</source>
        <translation>Définir par défaut</translation>
    </message>
    <message>
        <source>Number Format</source>
        <translation>Format des nombres</translation>
    </message>
    <message>
        <source>Definitions</source>
        <translation>Définitions</translation>
    </message>
    <message>
        <source>Stay on Top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Add Category</source>
        <translation>Ajouter une catégorie</translation>
    </message>
    <message>
        <source>If you add any categories that had been previously installed, they will be restored to their default settings, destroying any custom units in the particular category, restoring all deleted built-in units, and unhiding any hidden units.

Press OK to install or reinstall desired built-in categories.</source>
        <translation>Si vous ajoutez des catégories déjà installées, elles retrouveront leurs réglages d’origine&#xa0;: les unités personnalisées de ces catégories seront supprimées, toutes les unités fournies supprimées seront rétablies et toutes les unités masquées réapparaîtront.

Cliquez sur OK pour installer ou réinstaller les catégories fournies souhaitées.</translation>
    </message>
    <message>
        <source>If you add any categories that had been previously installed, all deleted units in the reinstalled categories will be restored; all hidden units will become visible.

Press OK to install or reinstall desired built-in categories.</source>
        <translation>Si vous ajoutez des catégories déjà installées, toutes les unités supprimées de ces catégories seront rétablies&#xa0;; toutes les unités masquées redeviendront visibles.

Cliquez sur OK pour installer ou réinstaller les catégories fournies souhaitées.</translation>
    </message>
    <message>
        <source>Delete the category &quot;%1&quot; with the units you added to it?</source>
        <translation>Supprimer la catégorie «&#xa0;%1&#xa0;» avec les unités que vous y avez ajoutées&#xa0;?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Find a Unit</source>
        <translation>Rechercher une unité</translation>
    </message>
    <message>
        <source>Copy Table</source>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>Anywhere in the window</source>
        <translation>Partout dans la fenêtre</translation>
    </message>
    <message>
        <source>In the category list</source>
        <translation>Dans la liste des catégories</translation>
    </message>
    <message>
        <source>In the table of units</source>
        <translation>Dans le tableau des unités</translation>
    </message>
    <message>
        <source>In the unit selector, the precision field and the package selector</source>
        <translation>Dans le choix de l’unité, le champ «&#xa0;Précision&#xa0;» et le choix du paquet</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Increase precision</source>
        <translation>Augmenter la précision</translation>
    </message>
    <message>
        <source>Decrease precision</source>
        <translation>Diminuer la précision</translation>
    </message>
    <message>
        <source>More commands</source>
        <translation>Autres commandes</translation>
    </message>
    <message>
        <source>The conversion to &quot;%1&quot; failed: %2</source>
        <translation>La conversion en «&#xa0;%1&#xa0;» a échoué&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>quantix::TFrmNewCategory</name>
    <message>
        <source>Please enter a new category name.</source>
        <translation>Saisissez le nom de la nouvelle catégorie.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The category name contains the character &quot;%1&quot;, which cannot be stored in a package file. Please use other characters.</source>
        <translation>Le nom de catégorie contient le caractère «&#xa0;%1&#xa0;», qu’un fichier de paquet ne peut pas enregistrer. Veuillez utiliser d’autres caractères.</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
</context>
<context>
    <name>quantix::TRateCommand</name>
    <message>
        <source>The currency rates were not updated. %1 &quot;Currency.txt&quot; is unchanged.</source>
        <translation>Les taux de change n’ont pas été mis à jour. %1 «&#xa0;Currency.txt&#xa0;» reste inchangé.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>No scratch folder: %1.</source>
        <translation>Aucun dossier temporaire&#xa0;: %1.</translation>
    </message>
    <message>
        <source>No scratch file: %1.</source>
        <translation>Aucun fichier temporaire&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The rewritten file would not install: %1.</source>
        <translation>Le fichier réécrit ne pourrait pas être installé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Update Currency Rates</source>
        <translation>Mettre à jour les taux de change</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The rate update was cancelled.</source>
        <translation>La mise à jour des taux a été annulée.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;Currency.txt&quot; holds the rates of %1; Currency was not reinstalled.</source>
        <translation>«&#xa0;Currency.txt&#xa0;» contient les taux du %1&#xa0;; Currency n’a pas été réinstallée.</translation>
    </message>
    <message>
        <source>Downloading currency rates...</source>
        <translation>Téléchargement des taux de change…</translation>
    </message>
    <message>
        <source>Downloading the currency rates from %1...
Press Cancel or Escape to stop.</source>
        <translation>Téléchargement des taux de change depuis %1…
Appuyez sur Annuler ou Échap pour arrêter.</translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <comment>date format of the rates</comment>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>The daily rate update failed: %1</source>
        <translation>La mise à jour quotidienne des taux a échoué : %1</translation>
    </message>
    <message>
        <source>One source failed, the other&apos;s rates were taken: %1</source>
        <translation>Une source a échoué, les taux de l’autre ont été repris : %1</translation>
    </message>
    <message>
        <source>Out of range and left unchanged: %1.</source>
        <translation>Hors limites et laissés inchangés : %1.</translation>
    </message>
    <message>
        <source>Rates of %1.</source>
        <translation>Taux du %1.</translation>
    </message>
    <message>
        <source>Rates of %1 for %2 currencies</source>
        <translation>Taux du %1 pour %2 devises</translation>
    </message>
    <message>
        <source>Rates of %1 for %2 currencies; %3 older (tool tips)</source>
        <translation>Taux du %1 pour %2 devises ; %3 plus anciens (infobulles)</translation>
    </message>
    <message>
        <source>The euro and the currencies it lists from the European Central Bank, the others from %1 (%2); the tool tip of an older row tells its date.</source>
        <translation>L’euro et les devises qu’elle publie viennent de la Banque centrale européenne, les autres de %1 (%2) ; l’infobulle d’une ligne plus ancienne donne sa date.</translation>
    </message>
    <message>
        <source>Rate of %1, %2</source>
        <translation>Taux du %1, %2</translation>
    </message>
    <message>
        <source>Rate of an unknown date</source>
        <translation>Taux de date inconnue</translation>
    </message>
    <message>
        <source>Update Automatically</source>
        <translation>Mettre à jour automatiquement</translation>
    </message>
</context>
<context>
    <name>quantix::TRateDownload</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 milliseconds</source>
        <translation>%1 millisecondes</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid address.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une adresse valide.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file on this computer.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un fichier de cet ordinateur.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no server.</source>
        <translation>«&#xa0;%1&#xa0;» ne désigne aucun serveur.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an unencrypted http: address; only https: addresses are used (http: only on this computer, 127.0.0.1 or ::1).</source>
        <translation>«&#xa0;%1&#xa0;» est une adresse http: non chiffrée&#xa0;; seules les adresses https: sont utilisées (http: uniquement sur cet ordinateur, 127.0.0.1 ou ::1).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither an https: nor a file: address.</source>
        <translation>«&#xa0;%1&#xa0;» n’est ni une adresse https: ni une adresse file:.</translation>
    </message>
    <message>
        <source>The update was cancelled.</source>
        <translation>La mise à jour a été annulée.</translation>
    </message>
    <message>
        <source>The answer is larger than %1.</source>
        <translation>La réponse dépasse %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file on this computer; a server may not send the request there.</source>
        <translation>«&#xa0;%1&#xa0;» est un fichier de cet ordinateur&#xa0;; un serveur ne peut pas y renvoyer la requête.</translation>
    </message>
    <message>
        <source>The server sent the request on to another address, which is not followed: %1</source>
        <translation>Le serveur a renvoyé la requête vers une autre adresse, qui n’est pas suivie&#xa0;: %1</translation>
    </message>
    <message>
        <source>The server answered with HTTP status %1%2.</source>
        <translation>Le serveur a répondu avec le statut HTTP %1%2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>No connection to %1: %2.</source>
        <translation>Pas de connexion à %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an unencrypted http: address; a request made over https: is not sent on to one.</source>
        <translation>«&#xa0;%1&#xa0;» est une adresse http: non chiffrée&#xa0;; une requête faite en https: n’est pas renvoyée vers une telle adresse.</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2.</source>
        <translation>Le fichier %1 dépasse %2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it is a folder.</source>
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: c’est un dossier.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: it is no regular file but a pipe or a device.</source>
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: ce n’est pas un fichier ordinaire, mais un tube ou un périphérique.</translation>
    </message>
    <message>
        <source>The server sent the request on more than %1 times: too many redirects.</source>
        <translation>Le serveur a renvoyé la requête plus de %1 fois&#xa0;: trop de redirections.</translation>
    </message>
    <message>
        <source>The certificate of %1 is not accepted: %2.</source>
        <translation>Le certificat de %1 n’est pas accepté&#xa0;: %2.</translation>
    </message>
    <message>
        <source>No answer came from %1 within %2.</source>
        <translation>Aucune réponse n’est venue de %1 en %2.</translation>
    </message>
</context>
<context>
    <name>quantix::TRatesFetch</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
</context>
<context>
    <name>quantix::TUnitTableModel</name>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Converted value</source>
        <translation>Valeur convertie</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmAbout</name>
    <message>
        <source>About Quantix</source>
        <translation>À propos de Quantix</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Converts a quantity into every unit of its category at once.</source>
        <translation>Convertit une grandeur dans toutes les unités de sa catégorie à la fois.</translation>
    </message>
    <message>
        <source>Please report problems at %1.</source>
        <translation>Veuillez signaler les problèmes à l’adresse %1.</translation>
    </message>
    <message>
        <source>Quantix is released under the MIT licence:</source>
        <translation>Quantix est publié sous la licence MIT&#xa0;:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Keyboard:</source>
        <translation>Clavier&#xa0;:</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Currency rates: the euro reference rates of the European Central Bank, and for the other currencies %1.</source>
        <translation>Taux de change : les taux de référence de l’euro de la Banque centrale européenne et, pour les autres devises, %1.</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmInstallCat</name>
    <message>
        <source>The package caption holds characters that a package file cannot store. Please choose another caption.</source>
        <translation>Le nom du paquet contient des caractères qu’un fichier de paquet ne peut pas enregistrer. Veuillez choisir un autre nom.</translation>
    </message>
    <message>
        <source>Custom Package</source>
        <translation>Paquet personnalisé</translation>
    </message>
    <message>
        <source>ADD -&gt;</source>
        <translation>AJOUTER →</translation>
    </message>
    <message>
        <source>&lt;- DELETE</source>
        <translation>← RETIRER</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Custom Category</source>
        <translation>Catégorie personnalisée</translation>
    </message>
    <message>
        <source>No categories are currently stored on your computer. Quantix needs at least one to proceed.</source>
        <translation>Aucune catégorie n’est enregistrée sur votre ordinateur. Quantix en a besoin d’au moins une pour continuer.</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install by moving them into the right column, and then press OK.</source>
        <translation>Choisissez les catégories à installer en les déplaçant dans la colonne de droite, puis cliquez sur OK.</translation>
    </message>
    <message>
        <source>This package has no categories in it!</source>
        <translation>Ce paquet ne contient aucune catégorie&#xa0;!</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install by moving them into the right column. Press OK when you&apos;re finished.</source>
        <translation>Choisissez les catégories à installer en les déplaçant dans la colonne de droite. Cliquez ensuite sur OK.</translation>
    </message>
    <message>
        <source>The categories you currently have installed should be visible in the window at the left.</source>
        <translation>Les catégories déjà installées sont visibles à gauche dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>Please select the categories that you would like to install or reinstall by moving them into the right column. Press OK when you&apos;re finished.</source>
        <translation>Choisissez les catégories à (ré)installer en les déplaçant dans la colonne de droite. Cliquez ensuite sur OK.</translation>
    </message>
    <message>
        <source>Install Categories</source>
        <translation>Ajout de catégories</translation>
    </message>
    <message>
        <source>Package caption</source>
        <translation>Nom du paquet</translation>
    </message>
    <message>
        <source>Built-in categories</source>
        <translation>Catégories fournies</translation>
    </message>
    <message>
        <source>Enter moves the selected categories to the categories to install.</source>
        <translation>Entrée déplace les catégories sélectionnées vers les catégories à installer.</translation>
    </message>
    <message>
        <source>Categories to install</source>
        <translation>Catégories à installer</translation>
    </message>
    <message>
        <source>Enter or Delete moves the selected categories back to the built-in categories.</source>
        <translation>Entrée ou Suppr renvoie les catégories sélectionnées vers les catégories fournies.</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmNewBaseUnit</name>
    <message>
        <source>Select Default Unit</source>
        <translation>Choisir l’unité par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>You have deleted the Default Unit for %1!

Please select a new Default Unit from the available units at the left.</source>
        <translation>Vous avez supprimé l’unité par défaut de %1&#xa0;!

Veuillez en choisir une nouvelle parmi les unités de gauche.</translation>
    </message>
    <message>
        <source>Available units</source>
        <translation>Unités disponibles</translation>
    </message>
</context>
<context>
    <name>quantix::TfrmShowHidden</name>
    <message>
        <source>Show Hidden Units</source>
        <translation>Afficher les unités masquées</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>All of the Units to the left are currently hidden. Select the units you would like to unhide then hit OK.</source>
        <translation>Toutes les unités de gauche sont actuellement masquées. Choisissez celles à afficher de nouveau, puis cliquez sur OK.</translation>
    </message>
    <message>
        <source>Hidden units</source>
        <translation>Unités masquées</translation>
    </message>
</context>
<context>
    <name>quantix::UnitMatchModel</name>
    <message>
        <source>hidden</source>
        <translation>masquée</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Masquée</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
</context>
</TS>
