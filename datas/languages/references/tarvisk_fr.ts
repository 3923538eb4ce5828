<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Catalogue your books, films, music,
games and any other collection.</source>
        <translation>Cataloguez vos livres, films, musiques,
jeux et toutes vos autres collections.</translation>
    </message>
    <message>
        <source>Each collection keeps its records,
pictures and layouts in a folder
of its own.</source>
        <translation>Chaque collection range ses éléments,
ses images et ses masques dans
un dossier qui lui est propre.</translation>
    </message>
    <message>
        <source>Tarvisk, a program to catalogue collections.</source>
        <translation>Tarvisk, pour cataloguer vos collections.</translation>
    </message>
    <message>
        <source>Free software, built with Qt and SQLite.</source>
        <translation>Logiciel libre, fait avec Qt et SQLite.</translation>
    </message>
</context>
<context>
    <name>AbstractSearchDriver</name>
    <message>
        <source>genre_undefined</source>
        <translation>Non défini</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Le serveur n&apos;a pas répondu dans les %1 secondes.</translation>
    </message>
    <message>
        <source>The reply is larger than %1 MiB and was not read.</source>
        <translation>La réponse dépasse %1 Mio et n&apos;a pas été lue.</translation>
    </message>
    <message>
        <source>The server sent the request on to %1, which is not followed: redirects stay on the server asked and never leave https.</source>
        <translation>Le serveur a renvoyé la requête vers %1, qui n&apos;est pas suivi : les redirections restent sur le serveur interrogé et ne quittent jamais https.</translation>
    </message>
    <message>
        <source>The server redirected the request more than %1 times.</source>
        <translation>Le serveur a redirigé la requête plus de %1 fois.</translation>
    </message>
    <message>
        <source>The reply was cut off before its end.</source>
        <translation>La réponse a été interrompue avant sa fin.</translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation>Le serveur a répondu %1 %2.</translation>
    </message>
</context>
<context>
    <name>ActionPanelView</name>
    <message>
        <source>The panel properties dialog is not part of this program.</source>
        <translation>La fenêtre des propriétés du panneau ne fait pas partie de ce programme.</translation>
    </message>
    <message>
        <source>Edit gui element &apos;%1&apos;</source>
        <translation>Modifier l&apos;élément du panneau « %1 »</translation>
    </message>
    <message>
        <source>Remove gui element &apos;%1&apos;</source>
        <translation>Retirer l&apos;élément du panneau « %1 »</translation>
    </message>
    <message>
        <source>Add gui element &apos;%1&apos;</source>
        <translation>Ajouter l&apos;élément du panneau « %1 »</translation>
    </message>
    <message>
        <source>Edit panel properties</source>
        <translation>Modifier les propriétés du panneau</translation>
    </message>
    <message>
        <source>Default filter name</source>
        <translation>Nouveau filtre</translation>
    </message>
    <message>
        <source>Default folder name</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Stat Element already exists</source>
        <translation>Cet élément de statistiques existe déjà</translation>
    </message>
    <message>
        <source>Every simple-list number is in use: remove a list first.</source>
        <translation>Tous les numéros de listes simples sont utilisés : supprimez d&apos;abord une liste.</translation>
    </message>
    <message>
        <source>Default list name</source>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>The panel cannot be edited here: its changes could not be undone.</source>
        <translation>Le panneau ne peut pas être modifié ici : ses modifications ne pourraient pas être annulées.</translation>
    </message>
</context>
<context>
    <name>ActionSearchItem</name>
    <message>
        <source>Search</source>
        <translation>Chercher</translation>
    </message>
</context>
<context>
    <name>ActionToolBar</name>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>View records</source>
        <translation>Voir les éléments</translation>
    </message>
    <message>
        <source>Publish on web</source>
        <translation>Publier sur le web</translation>
    </message>
    <message>
        <source>Customize main view</source>
        <translation>Personnaliser la vue principale</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Import Web</source>
        <translation>Import web</translation>
    </message>
</context>
<context>
    <name>AmazonPropertiesEditorWidget</name>
    <message>
        <source>AWS Account</source>
        <translation>Compte AWS</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>SecretKey</source>
        <translation>Clé secrète</translation>
    </message>
    <message>
        <source>AccountId</source>
        <translation>Identifiant du compte</translation>
    </message>
    <message>
        <source>If you have no AWS account, you can create one freely by clicking here.</source>
        <translation>Si vous n&apos;avez pas de compte AWS, vous pouvez en créer un gratuitement en cliquant ici.</translation>
    </message>
</context>
<context>
    <name>AppVersionManager</name>
    <message>
        <source>The update check is not configured in this installation.</source>
        <translation>La recherche de mises à jour n&apos;est pas configurée dans cette installation.</translation>
    </message>
    <message>
        <source>Can&apos;t contact update server !</source>
        <translation>Impossible de joindre le serveur de mises à jour !</translation>
    </message>
    <message>
        <source>The versions could not be compared.</source>
        <translation>Les versions n&apos;ont pas pu être comparées.</translation>
    </message>
    <message>
        <source>A new version is available (%1).</source>
        <translation>Une nouvelle version est disponible (%1).</translation>
    </message>
    <message>
        <source>You own the last version of the application!</source>
        <translation>Vous disposez de la dernière version du programme !</translation>
    </message>
    <message>
        <source>The update server&apos;s version list is larger than %1 MiB and was not read.</source>
        <translation>La liste des versions du serveur de mises à jour dépasse %1 Mio et n&apos;a pas été lue.</translation>
    </message>
</context>
<context>
    <name>ApplicationSettings</name>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read, so the default settings are used. The file stays as it is until a setting is changed.</source>
        <translation>Le fichier des préférences « %1 » n&apos;a pas pu être lu : les préférences par défaut sont utilisées. Le fichier reste tel quel jusqu&apos;à ce qu&apos;une préférence soit modifiée.</translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation>Mots de passe et clés</translation>
    </message>
    <message>
        <source>No keyring is available: the passwords and keys of the search drivers that the settings file held in clear are kept for this session only. They leave the file when the settings are saved and must be entered again at the next start.</source>
        <translation>Aucun trousseau de clés n&apos;est disponible : les mots de passe et les clés des services de recherche que le fichier des préférences gardait en clair ne sont conservés que pour cette session. Ils quittent le fichier à l&apos;enregistrement des préférences et devront être saisis de nouveau au prochain démarrage.</translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2</source>
        <translation>Les préférences n&apos;ont pas pu être enregistrées dans « %1 » : %2</translation>
    </message>
    <message>
        <source>The window geometries could not be saved to &quot;%1&quot;: %2</source>
        <translation>La disposition des fenêtres n&apos;a pas pu être enregistrée dans « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>BDGestPropertiesEditorWidget</name>
    <message>
        <source>Bedetheque Key</source>
        <translation>Clé Bedetheque</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>If you have no iBede registration, you can buy one by clicking here.</source>
        <translation>Si vous n&apos;avez pas d&apos;inscription iBede, vous pouvez en acheter une en cliquant ici.</translation>
    </message>
    <message>
        <source>Choose type of soft using &apos;bedetheque&apos;</source>
        <translation>Choisissez le logiciel qui utilise « bedetheque »</translation>
    </message>
</context>
<context>
    <name>BDGestSearchDriver</name>
    <message>
        <source>Serie Filter</source>
        <translation>Filtre par série</translation>
    </message>
    <message>
        <source>Edition Filter</source>
        <translation>Filtre par édition</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>The target %1 already exists, do you want to overwrite it ?</source>
        <translation>La cible %1 existe déjà : voulez-vous la remplacer ?</translation>
    </message>
</context>
<context>
    <name>BwLocalizationCountries</name>
    <message>
        <source>en_language</source>
        <translation>English</translation>
    </message>
    <message>
        <source>fr_language</source>
        <translation>Français</translation>
    </message>
</context>
<context>
    <name>BwLocalizationLanguagesChooser</name>
    <message>
        <source>Choose the source language and the target language.</source>
        <translation>Choisissez la langue source et la langue cible.</translation>
    </message>
    <message>
        <source>Add a language...</source>
        <translation>Ajouter une langue...</translation>
    </message>
    <message>
        <source>source_language</source>
        <translation>Langue source</translation>
    </message>
    <message>
        <source>target_language</source>
        <translation>Langue cible</translation>
    </message>
    <message>
        <source>Choose a language</source>
        <translation>Choisir une langue</translation>
    </message>
</context>
<context>
    <name>BwPrintPreviewWindow</name>
    <message>
        <source>toolBar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
</context>
<context>
    <name>CSVTranslator</name>
    <message>
        <source>CSV Export</source>
        <translation>Exportation CSV</translation>
    </message>
    <message>
        <source>Sucessfully export the translations.</source>
        <translation>Les traductions ont été exportées.</translation>
    </message>
    <message>
        <source>%1 exported words.</source>
        <translation>%1 mots exportés.</translation>
    </message>
    <message>
        <source>CSV Import</source>
        <translation>Importation CSV</translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>Les traductions ont été importées.</translation>
    </message>
    <message>
        <source>%1 imported texts.</source>
        <translation>%1 textes importés.</translation>
    </message>
</context>
<context>
    <name>CardCollectionToolbar</name>
    <message>
        <source>Previous item</source>
        <translation>Élément précédent</translation>
    </message>
    <message>
        <source>Next item</source>
        <translation>Élément suivant</translation>
    </message>
    <message>
        <source>Flip face</source>
        <translation>Retourner la fiche</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Enregistrer les modifications</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>Lecture seule</translation>
    </message>
</context>
<context>
    <name>CardCollectionWidget</name>
    <message>
        <source>The record can&apos;t be read; it may have been deleted.</source>
        <translation>L&apos;élément ne peut pas être lu ; il a peut-être été supprimé.</translation>
    </message>
    <message>
        <source>Record card</source>
        <translation>Fiche</translation>
    </message>
    <message>
        <source>Do you want to save changes ?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>The record could not be stored:
%1</source>
        <translation>L&apos;élément n&apos;a pas pu être enregistré :
%1</translation>
    </message>
    <message>
        <source>The size of the attached files could not be stored:
%1</source>
        <translation>La taille des fichiers joints n&apos;a pas pu être enregistrée :
%1</translation>
    </message>
</context>
<context>
    <name>CategorySortingData</name>
    <message>
        <source>Format date per day</source>
        <translation>Date par jour</translation>
    </message>
    <message>
        <source>Format date per month</source>
        <translation>Date par mois</translation>
    </message>
    <message>
        <source>Format date per year</source>
        <translation>Date par année</translation>
    </message>
</context>
<context>
    <name>CategorySortingDialog</name>
    <message>
        <source>You can  customize columns sortings...</source>
        <translation>Vous pouvez personnaliser le tri des colonnes...</translation>
    </message>
    <message>
        <source>Custom sorting</source>
        <translation>Tri personnalisé</translation>
    </message>
    <message>
        <source>Used in grouped view</source>
        <translation>Utilisé dans la vue groupée</translation>
    </message>
    <message>
        <source>Ascendant default order</source>
        <translation>Ordre croissant par défaut</translation>
    </message>
    <message>
        <source>Grouped view use first sorting field, you can customize format of this value</source>
        <translation>La vue groupée utilise le premier champ de tri ; vous pouvez personnaliser le format de cette valeur</translation>
    </message>
</context>
<context>
    <name>CollPrintingAnalyzer</name>
    <message>
        <source>No collection is open.</source>
        <translation>Aucune collection n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>The printer cannot be painted on.</source>
        <translation>Impossible de dessiner sur l&apos;imprimante.</translation>
    </message>
</context>
<context>
    <name>CollectionPrinter</name>
    <message>
        <source>You have to select a list to print</source>
        <translation>Choisissez une liste à imprimer</translation>
    </message>
    <message>
        <source>The list cannot be printed:
%1</source>
        <translation>La liste ne peut pas être imprimée :
%1</translation>
    </message>
</context>
<context>
    <name>CollectionSpace</name>
    <message>
        <source>The database file %1 can&apos;t be read.</source>
        <translation>Le fichier de base de données %1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The file %1 is not a database.</source>
        <translation>Le fichier %1 n&apos;est pas une base de données.</translation>
    </message>
    <message>
        <source>The database file %1 is incomplete: it may have been cut short while it was copied.</source>
        <translation>Le fichier de base de données %1 est incomplet : sa copie a peut-être été interrompue.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of a collection folder.</source>
        <translation>« %1 » n&apos;est pas le nom d&apos;un dossier de collection.</translation>
    </message>
    <message>
        <source>The folder %1 holds no collection (it has no interface.xml).</source>
        <translation>Le dossier %1 ne contient aucune collection (il n&apos;a pas de fichier interface.xml).</translation>
    </message>
    <message>
        <source>The collection file %1 can&apos;t be read: %2</source>
        <translation>Le fichier de collection %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; had no database file: it opens empty.</source>
        <translation>La collection « %1 » n&apos;avait pas de fichier de base de données : elle s&apos;ouvre vide.</translation>
    </message>
    <message>
        <source>The layout of the collection &apos;%1&apos; was repaired while it was read:
%2</source>
        <translation>La disposition de la collection « %1 » a été réparée à sa lecture :
%2</translation>
    </message>
    <message>
        <source>The database settings asked for %1 simple-list columns where the simple lists need %2: they now ask for %2.</source>
        <translation>Les réglages de la base de données demandaient %1 colonnes de listes simples alors que les listes simples en demandent %2 : ils en demandent désormais %2.</translation>
    </message>
    <message>
        <source>The saved filter &quot;%1&quot; names the table &quot;%2&quot;, which the collection does not have: it reads nothing from it.</source>
        <translation>Le filtre enregistré « %1 » désigne la table « %2 », que la collection ne possède pas : il n&apos;y lit rien.</translation>
    </message>
    <message>
        <source>The saved filter &quot;%1&quot; names the field &quot;%2&quot;, which is no column of &quot;%3&quot;: it reads nothing from there.</source>
        <translation>Le filtre enregistré « %1 » désigne le champ « %2 », qui n&apos;est pas une colonne de « %3 » : il n&apos;y lit rien.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; of &quot;%2&quot; lies outside the collection folder: it is not shown.</source>
        <translation>L&apos;image « %1 » de « %2 » se trouve hors du dossier de la collection : elle n&apos;est pas affichée.</translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation>Mots de passe et clés</translation>
    </message>
    <message>
        <source>No keyring is available: the FTP password of the collection &apos;%1&apos;, which its files kept in clear, has left them and is kept for this session only. Please enter it again in the publication settings at the next start.</source>
        <translation>Aucun trousseau de clés n&apos;est disponible : le mot de passe FTP de la collection « %1 », que ses fichiers gardaient en clair, les a quittés et n&apos;est conservé que pour cette session. Saisissez-le de nouveau dans les réglages de publication au prochain démarrage.</translation>
    </message>
    <message>
        <source>The file %1 is a link to a file outside the folder %2.</source>
        <translation>Le fichier %1 est un lien vers un fichier hors du dossier %2.</translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: its settings and window state were not saved.</source>
        <translation>Le dossier de la collection « %1 » (%2) a été déplacé ou supprimé pendant qu&apos;elle était ouverte : ses réglages et l&apos;état de ses fenêtres n&apos;ont pas été enregistrés.</translation>
    </message>
    <message>
        <source>The database file of the collection &apos;%1&apos; was empty: it opens without records. If it held records, restore a backup of the collection.</source>
        <translation>Le fichier de base de données de la collection « %1 » était vide : elle s&apos;ouvre sans fiches. S&apos;il contenait des fiches, restaurez une sauvegarde de la collection.</translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>Remove records</source>
        <translation>Supprimer les éléments</translation>
    </message>
    <message>
        <source>Explore group</source>
        <translation>Explorer le groupe</translation>
    </message>
    <message>
        <source>Select All Children</source>
        <translation>Sélectionner tous les enfants</translation>
    </message>
    <message>
        <source>Edit records</source>
        <translation>Modifier les éléments</translation>
    </message>
    <message>
        <source>Duplicate records</source>
        <translation>Dupliquer les éléments</translation>
    </message>
    <message>
        <source>Duplicate records with an another mask</source>
        <translation>Dupliquer les éléments avec un autre masque</translation>
    </message>
</context>
<context>
    <name>ColorCtrlFrame</name>
    <message>
        <source>Press a key to select a Color</source>
        <translation>Appuyez sur une touche pour choisir une couleur</translation>
    </message>
</context>
<context>
    <name>ColorGrabbingWidget</name>
    <message>
        <source>Press a key to select a Color</source>
        <translation>Appuyez sur une touche pour choisir une couleur</translation>
    </message>
</context>
<context>
    <name>CommonFieldWidget</name>
    <message>
        <source>%1 opens only on a record card.</source>
        <translation>%1 ne s&apos;ouvre que sur une fiche.</translation>
    </message>
</context>
<context>
    <name>ConditionDBLineWidget</name>
    <message>
        <source>Remove condition</source>
        <translation>Retirer la condition</translation>
    </message>
</context>
<context>
    <name>ConfirmRemoveImageDialog</name>
    <message>
        <source>Are you sure you want to delete this media ?</source>
        <translation>Voulez-vous vraiment supprimer ce média ?</translation>
    </message>
    <message>
        <source>Do not display anymore</source>
        <translation>Ne plus afficher</translation>
    </message>
</context>
<context>
    <name>CotationHistoricDialog</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
</context>
<context>
    <name>DBAtomicCondition</name>
    <message>
        <source>Lended late</source>
        <translation>Prêté, en retard</translation>
    </message>
    <message>
        <source>Lended</source>
        <translation>Prêté</translation>
    </message>
    <message>
        <source>Not lended</source>
        <translation>Non prêté</translation>
    </message>
    <message>
        <source>CONTAINS</source>
        <translation>contient</translation>
    </message>
    <message>
        <source>STARTS_WITH</source>
        <translation>commence par</translation>
    </message>
    <message>
        <source>ENDS_WITH</source>
        <translation>finit par</translation>
    </message>
    <message>
        <source>EXACT_MATCH</source>
        <translation>est exactement</translation>
    </message>
    <message>
        <source>EQUALS</source>
        <translation>est égal à</translation>
    </message>
    <message>
        <source>SUPERIOR</source>
        <translation>est supérieur à</translation>
    </message>
    <message>
        <source>INFERIOR</source>
        <translation>est inférieur à</translation>
    </message>
    <message>
        <source>SUPERIOR_EQUALS</source>
        <translation>est supérieur ou égal à</translation>
    </message>
    <message>
        <source>INFERIOR_EQUALS</source>
        <translation>est inférieur ou égal à</translation>
    </message>
    <message>
        <source>IS_CHECKED</source>
        <translation>est coché</translation>
    </message>
    <message>
        <source>IS_UNCHECKED</source>
        <translation>n&apos;est pas coché</translation>
    </message>
    <message>
        <source>NO_EXACT_MATCH</source>
        <translation>n&apos;est pas exactement</translation>
    </message>
</context>
<context>
    <name>DBFactory</name>
    <message>
        <source>No collection folder is open.</source>
        <translation>Aucun dossier de collection n&apos;est ouvert.</translation>
    </message>
    <message>
        <source>can&apos;t open database = </source>
        <translation>impossible d&apos;ouvrir la base de données = </translation>
    </message>
    <message>
        <source>The folder of %1 can&apos;t be created.</source>
        <translation>Le dossier de %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The database can&apos;t be shared between threads (journal mode &quot;%1&quot;); is its folder read-only?</source>
        <translation>La base de données ne peut pas être partagée entre plusieurs fils d&apos;exécution (mode de journal « %1 ») ; son dossier est-il en lecture seule ?</translation>
    </message>
    <message>
        <source>trigger &quot;%1&quot; on the table &quot;%2&quot;</source>
        <translation>déclencheur « %1 » sur la table « %2 »</translation>
    </message>
    <message>
        <source>view &quot;%1&quot;</source>
        <translation>vue « %1 »</translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; holds objects that the program did not make; they are kept and not used:
%2</source>
        <translation>La base de données de la collection « %1 » contient des objets que le programme n&apos;a pas créés ; ils sont conservés et ne servent pas :
%2</translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; holds objects that the program did not make:
%2

Triggers run at every change of a record and can change or delete records. Remove the triggers and open the collection? (No leaves the collection closed and its database as it is.)</source>
        <translation>La base de données de la collection « %1 » contient des objets que le programme n&apos;a pas créés :
%2

Les déclencheurs s&apos;exécutent à chaque modification d&apos;un élément et peuvent modifier ou supprimer des éléments. Supprimer les déclencheurs et ouvrir la collection ? (Non laisse la collection fermée et sa base de données telle quelle.)</translation>
    </message>
    <message>
        <source>Objects of another program</source>
        <translation>Objets d&apos;un autre programme</translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; was not opened: its database holds triggers that the program did not make.</source>
        <translation>La collection « %1 » n&apos;a pas été ouverte : sa base de données contient des déclencheurs que le programme n&apos;a pas créés.</translation>
    </message>
    <message>
        <source>The triggers could not be removed: %1</source>
        <translation>Les déclencheurs n&apos;ont pas pu être supprimés : %1</translation>
    </message>
    <message>
        <source>The query thread could not open the database.</source>
        <translation>Le fil de requêtes n&apos;a pas pu ouvrir la base de données.</translation>
    </message>
    <message>
        <source>No collection database is open.</source>
        <translation>Aucune base de données de collection n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>This thread has no connection to the collection database.</source>
        <translation>Ce fil d&apos;exécution n&apos;a pas de connexion à la base de données de la collection.</translation>
    </message>
    <message>
        <source>The record %1 of %2 is stored already.</source>
        <translation>L&apos;élément %1 de %2 est déjà enregistré.</translation>
    </message>
    <message>
        <source>The record has no table.</source>
        <translation>L&apos;élément n&apos;a pas de table.</translation>
    </message>
    <message>
        <source>The structure of the database can&apos;t be read.</source>
        <translation>La structure de la base de données ne peut pas être lue.</translation>
    </message>
    <message>
        <source>the database it makes is damaged: %1</source>
        <translation>la base de données qu&apos;il produit est endommagée : %1</translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; is in use by another program, which keeps its database locked. Close it there, then open the collection again.</source>
        <translation>La collection &apos;%1&apos; est utilisée par un autre programme, qui garde sa base de données verrouillée. Fermez-la dans ce programme, puis ouvrez à nouveau la collection.</translation>
    </message>
    <message>
        <source>The database %1 is damaged (%2). The file %3 beside it does not make it whole (%4). Both are left as they are.</source>
        <translation>La base de données %1 est endommagée (%2). Le fichier %3 placé à côté ne la répare pas (%4). Les deux sont laissés tels quels.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; beside the database of the collection &apos;%2&apos; does not belong to it (%3). It was not applied to the database and is kept as &quot;%4&quot;.</source>
        <translation>Le fichier &quot;%1&quot; placé à côté de la base de données de la collection &apos;%2&apos; ne lui appartient pas (%3). Il n&apos;a pas été appliqué à la base de données et est conservé sous le nom &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>The database %1 is damaged (%2): nothing was saved.</source>
        <translation>La base de données %1 est endommagée (%2) : rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: nothing was saved.</source>
        <translation>Le dossier de la collection « %1 » (%2) a été déplacé ou supprimé pendant qu&apos;elle était ouverte : rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; is damaged: nothing was saved into it. Restore a backup of the collection.</source>
        <translation>La base de données de la collection « %1 » est endommagée : rien n&apos;y a été enregistré. Restaurez une sauvegarde de la collection.</translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: nothing can be saved into it any more, neither records nor the collection&apos;s settings.

Close the collection now? A folder that was moved or renamed can be opened again from its new place.</source>
        <translation>Le dossier de la collection « %1 » (%2) a été déplacé ou supprimé pendant qu&apos;elle était ouverte : plus rien ne peut y être enregistré, ni fiches ni réglages de la collection.

Fermer la collection maintenant ? Un dossier déplacé ou renommé peut être rouvert depuis son nouvel emplacement.</translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; is damaged (%2). Nothing more will be saved into it: close the collection and restore a backup (&quot;Restore backup&quot; in the File menu).</source>
        <translation>La base de données de la collection « %1 » est endommagée (%2). Plus rien n&apos;y sera enregistré : fermez la collection et restaurez une sauvegarde (« Restaurer une sauvegarde » dans le menu Fichier).</translation>
    </message>
    <message>
        <source>Collection database</source>
        <translation>Base de données de la collection</translation>
    </message>
    <message>
        <source>Collection folder</source>
        <translation>Dossier de la collection</translation>
    </message>
    <message>
        <source>The file %1 beside the database can&apos;t be checked (%2): it is left as it is, and the collection is not opened.</source>
        <translation>Le fichier %1 placé à côté de la base de données ne peut pas être vérifié (%2) : il est laissé tel quel et la collection n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: its records can no longer be read from there. Close the collection; a folder that was moved can be opened again from its new place.</source>
        <translation>Le dossier de la collection « %1 » (%2) a été déplacé ou supprimé pendant qu&apos;elle était ouverte : ses éléments ne peuvent plus y être lus. Fermez la collection ; un dossier déplacé peut être rouvert depuis son nouvel emplacement.</translation>
    </message>
</context>
<context>
    <name>DBFilteringWidget</name>
    <message>
        <source>Add condition</source>
        <translation>Ajouter une condition</translation>
    </message>
    <message>
        <source>All conditions</source>
        <translation>Toutes les conditions</translation>
    </message>
    <message>
        <source>One condition</source>
        <translation>Une des conditions</translation>
    </message>
</context>
<context>
    <name>DBOpeningCheck</name>
    <message>
        <source>its pages are of %1 bytes, the database&apos;s of %2</source>
        <translation>ses pages font %1 octets, celles de la base de données %2</translation>
    </message>
    <message>
        <source>it would cut the database from %1 pages to %2</source>
        <translation>il réduirait la base de données de %1 pages à %2</translation>
    </message>
    <message>
        <source>The file %1 can&apos;t be set aside: %2</source>
        <translation>Le fichier %1 ne peut pas être mis de côté : %2</translation>
    </message>
    <message>
        <source>page %1 is in two places</source>
        <translation>la page %1 se trouve à deux endroits</translation>
    </message>
    <message>
        <source>%1 of its %2 pages are neither in use nor free</source>
        <translation>%1 de ses %2 pages ne sont ni utilisées ni libres</translation>
    </message>
    <message>
        <source>the database can&apos;t be copied into %1</source>
        <translation>la base de données ne peut pas être copiée dans %1</translation>
    </message>
    <message>
        <source>its transactions do not carry the salt of its header</source>
        <translation>ses transactions ne portent pas le sel de son en-tête</translation>
    </message>
    <message>
        <source>its header does not match its checksum</source>
        <translation>son en-tête ne correspond pas à sa somme de contrôle</translation>
    </message>
    <message>
        <source>its header is damaged</source>
        <translation>son en-tête est endommagé</translation>
    </message>
    <message>
        <source>rolling it back would lengthen the database from %1 pages to %2</source>
        <translation>le rejouer allongerait la base de données de %1 pages à %2</translation>
    </message>
    <message>
        <source>rolling it back would empty the database</source>
        <translation>le rejouer viderait la base de données</translation>
    </message>
    <message>
        <source>it would change %1 pages of a database in WAL mode, whose own journal holds only its first page</source>
        <translation>il modifierait %1 pages d&apos;une base de données en mode WAL, dont le journal propre ne contient que la première page</translation>
    </message>
    <message>
        <source>rolling it back would cut the database from %1 pages to %2</source>
        <translation>le rejouer réduirait la base de données de %1 pages à %2</translation>
    </message>
    <message>
        <source>its first page is another database&apos;s</source>
        <translation>sa première page est celle d&apos;une autre base de données</translation>
    </message>
    <message>
        <source>the database it makes is damaged: %1</source>
        <translation>la base de données qu&apos;il produit est endommagée : %1</translation>
    </message>
    <message>
        <source>The journal %1 could not be rolled back into the database: %2</source>
        <translation>Le journal %1 n&apos;a pas pu être rejoué dans la base de données : %2</translation>
    </message>
</context>
<context>
    <name>DBSqlUtil</name>
    <message>
        <source>A name can&apos;t be empty.</source>
        <translation>Un nom ne peut pas être vide.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds the capital &apos;%2&apos;: names are used exactly as they are written, in lower case.</source>
        <translation>« %1 » contient la majuscule « %2 » : les noms servent tels qu&apos;ils sont écrits, en minuscules.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds &apos;%2&apos;: a name may hold only letters, digits and &apos;_&apos;.</source>
        <translation>« %1 » contient « %2 » : un nom ne peut contenir que des lettres, des chiffres et « _ ».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is too long: a name may take up to %2 bytes (an accented letter takes 2, some letters 3 or 4).</source>
        <translation>« %1 » est trop long : un nom peut compter jusqu&apos;à %2 octets (une lettre accentuée en compte 2, certaines lettres 3 ou 4).</translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;sqlite_&apos;, which SQLite keeps for its own tables.</source>
        <translation>« %1 » commence par « sqlite_ », que SQLite réserve à ses propres tables.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for its own tables.</source>
        <translation>« %1 » commence par « %2 », que le programme réserve à ses propres tables.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for the indexes of its tables.</source>
        <translation>« %1 » commence par « %2 », que le programme réserve aux index de ses tables.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds &apos;%2&apos;, which the program keeps for the indexes of its simple lists.</source>
        <translation>« %1 » contient « %2 », que le programme réserve aux index de ses listes simples.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ends with &apos;%2&apos;, which the program keeps for the copy it makes while it rebuilds a table.</source>
        <translation>« %1 » se termine par « %2 », que le programme réserve à la copie qu&apos;il fait en reconstruisant une table.</translation>
    </message>
    <message>
        <source>&apos;id&apos; is the column the program keeps for the record&apos;s own number.</source>
        <translation>« id » est la colonne que le programme réserve au numéro propre de l&apos;élément.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for the columns it adds itself.</source>
        <translation>« %1 » commence par « %2 », que le programme réserve aux colonnes qu&apos;il ajoute lui-même.</translation>
    </message>
</context>
<context>
    <name>DBTableChooserDialog</name>
    <message>
        <source>Choose all collection masks</source>
        <translation>Choisir tous les masques de la collection</translation>
    </message>
    <message>
        <source>Choose masks used in your filter</source>
        <translation>Choisir les masques utilisés par votre filtre</translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>Unknown mask</source>
        <translation>Masque inconnu</translation>
    </message>
    <message>
        <source>You have to choose a object type</source>
        <translation>Choisissez un type d&apos;objet</translation>
    </message>
</context>
<context>
    <name>DBUndoCommand</name>
    <message>
        <source>Create %1 item(s)</source>
        <translation>Créer %1 élément(s)</translation>
    </message>
    <message>
        <source>Remove %1 item(s)</source>
        <translation>Supprimer %1 élément(s)</translation>
    </message>
    <message>
        <source>Collection database</source>
        <translation>Base de données de la collection</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written to the collection database:
%2</source>
        <translation>« %1 » n&apos;a pas pu être écrit dans la base de données de la collection :
%2</translation>
    </message>
    <message>
        <source>No collection is open.</source>
        <translation>Aucune collection n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Update %1 item(s)</source>
        <translation>Mettre à jour %1 élément(s)</translation>
    </message>
    <message>
        <source>Some pictures could not be put back:
%1</source>
        <translation>Certaines images n&apos;ont pas pu être remises en place :
%1</translation>
    </message>
    <message>
        <source>The pictures it replaces can&apos;t be kept.</source>
        <translation>Les images qu&apos;il remplace ne peuvent pas être conservées.</translation>
    </message>
</context>
<context>
    <name>DatabaseSynchronizerDialog</name>
    <message>
        <source>Database synchronization</source>
        <translation>Synchronisation de la base de données</translation>
    </message>
    <message>
        <source>Structure of your collection has been modified
DB Reorganization in progress
This can take several minutes
Don&apos;t stop application before process has finished</source>
        <translation>La structure de votre collection a été modifiée
Réorganisation de la base de données en cours
Cela peut prendre plusieurs minutes
N&apos;arrêtez pas le programme avant la fin de l&apos;opération</translation>
    </message>
    <message>
        <source>The stored structure of the database could not be read.</source>
        <translation>La structure enregistrée de la base de données n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; holds %2 records, but no mask of the collection uses it any more.
Remove the table and its records for good?</source>
        <translation>La table « %1 » contient %2 éléments, mais plus aucun masque de la collection ne l&apos;utilise.
Supprimer définitivement la table et ses éléments ?</translation>
    </message>
    <message>
        <source>some</source>
        <translation>plusieurs</translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation>
            <numerusform> et %n autre</numerusform>
            <numerusform> et %n autres</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In the table &quot;%1&quot;, %n column(s) that no field of the masks uses any more hold values: %2.
They are kept. Remove them and their values for good?</source>
        <translation>
            <numerusform>Dans la table « %1 », %n colonne qu&apos;aucun champ des masques n&apos;utilise plus contient des valeurs : %2.
Elle est conservée. La supprimer définitivement avec ses valeurs ?</numerusform>
            <numerusform>Dans la table « %1 », %n colonnes qu&apos;aucun champ des masques n&apos;utilise plus contiennent des valeurs : %2.
Elles sont conservées. Les supprimer définitivement avec leurs valeurs ?</numerusform>
        </translation>
    </message>
    <message>
        <source>The structure of the collection could not be brought up to date; the database keeps its former structure.
%1</source>
        <translation>La structure de la collection n&apos;a pas pu être mise à jour ; la base de données garde son ancienne structure.
%1</translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>Debug View</source>
        <translation>Journal de débogage</translation>
    </message>
    <message>
        <source>Debug view visible</source>
        <translation>Journal de débogage visible</translation>
    </message>
    <message>
        <source>Choose a file name for saving the log</source>
        <translation>Choisissez un nom de fichier pour enregistrer le journal</translation>
    </message>
</context>
<context>
    <name>DetailledView</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>DirectoryChooserDialog</name>
    <message>
        <source>Please choose a folder</source>
        <translation>Choisissez un dossier</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>backup name</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Choisir un dossier</translation>
    </message>
</context>
<context>
    <name>DynComponentWidget</name>
    <message>
        <source>Component settings</source>
        <translation>Réglages du composant</translation>
    </message>
    <message>
        <source>Remove this component</source>
        <translation>Retirer ce composant</translation>
    </message>
</context>
<context>
    <name>ExcelFieldMappingDelegate</name>
    <message>
        <source>excel-import: Select a field...</source>
        <translation>Choisissez un champ...</translation>
    </message>
    <message>
        <source>excel-import: Select a separator...</source>
        <translation>Choisissez un séparateur...</translation>
    </message>
</context>
<context>
    <name>ExcelFieldMappingModel</name>
    <message>
        <source>excel-import: Column Preview</source>
        <translation>Aperçu de la colonne</translation>
    </message>
    <message>
        <source>excel-import: Mask Field</source>
        <translation>Champ du masque</translation>
    </message>
</context>
<context>
    <name>ExcelModel</name>
    <message>
        <source>The workbook could not be read: its reader broke on it.</source>
        <translation>Le classeur n&apos;a pas pu être lu : son lecteur s&apos;est arrêté en le lisant.</translation>
    </message>
    <message>
        <source>The workbook could not be read: it is no Excel 97-2003 (.xls) workbook.</source>
        <translation>Le classeur n&apos;a pas pu être lu : ce n&apos;est pas un classeur Excel 97-2003 (.xls).</translation>
    </message>
    <message>
        <source>The workbook could not be read: FreeXL refuses it (error %1).</source>
        <translation>Le classeur n&apos;a pas pu être lu : FreeXL le refuse (erreur %1).</translation>
    </message>
    <message>
        <source>The workbook could not be read: its sheets claim %L1 cells, more than the %L2 that can be read.</source>
        <translation>Le classeur n&apos;a pas pu être lu : ses feuilles annoncent %L1 cellules, plus que les %L2 qui peuvent être lues.</translation>
    </message>
    <message>
        <source>The workbook could not be read: FreeXL read %1 of its %2 sheets, one of them holds what it cannot read.</source>
        <translation>Le classeur n&apos;a pas pu être lu : FreeXL a lu %1 de ses %2 feuilles, l&apos;une d&apos;elles contient ce qu&apos;il ne sait pas lire.</translation>
    </message>
    <message>
        <source>The workbook could not be read.</source>
        <translation>Le classeur n&apos;a pas pu être lu.</translation>
    </message>
</context>
<context>
    <name>FieldCotationWidget</name>
    <message>
        <source>The value history</source>
        <translation>L&apos;historique des valeurs</translation>
    </message>
</context>
<context>
    <name>FieldDateWidget</name>
    <message>
        <source>Date isn&apos;t valid !
format=%1
You can change date format in application settings</source>
        <translation>La date n&apos;est pas valide !
format = %1
Vous pouvez changer le format des dates dans les préférences</translation>
    </message>
</context>
<context>
    <name>FieldImageWidget</name>
    <message>
        <source>The file %1 is not a readable image.</source>
        <translation>Le fichier %1 n&apos;est pas une image lisible.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Confirm you want to remove image?</source>
        <translation>Voulez-vous vraiment retirer l&apos;image ?</translation>
    </message>
    <message>
        <source>The full-screen viewer</source>
        <translation>La visionneuse plein écran</translation>
    </message>
</context>
<context>
    <name>FieldTabWidget</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Image in fullscreen</source>
        <translation>Image en plein écran</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>The media gallery</source>
        <translation>La galerie de médias</translation>
    </message>
    <message>
        <source>The media gallery opens only on a record card.</source>
        <translation>La galerie de médias ne s&apos;ouvre que sur une fiche.</translation>
    </message>
</context>
<context>
    <name>FileSystemUtil</name>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Ko</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>octets</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>The disk is full: nothing more can be written into the folder %1. Free some space on that disk, then try again.</source>
        <translation>Le disque est plein : plus rien ne peut être écrit dans le dossier %1. Libérez de la place sur ce disque, puis réessayez.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: check that it exists and that you may write into it.</source>
        <translation>Impossible d&apos;écrire dans le dossier %1 : vérifiez qu&apos;il existe et que vous avez le droit d&apos;y écrire.</translation>
    </message>
</context>
<context>
    <name>FirstMaskDialog</name>
    <message>
        <source>Create a first mask in your collection</source>
        <translation>Créer un premier masque dans votre collection</translation>
    </message>
    <message>
        <source>Mask name</source>
        <translation>Nom du masque</translation>
    </message>
    <message>
        <source>You have just create a new collection
This collection no contain any mask
Type a mask name, a default mask will be created, you can customize it in advanced menu</source>
        <translation>Vous venez de créer une nouvelle collection
Cette collection ne contient aucun masque
Saisissez un nom de masque : un masque par défaut sera créé, vous pourrez le personnaliser dans le menu Personnalisation avancée</translation>
    </message>
    <message>
        <source>Use a existing template</source>
        <translation>Utiliser un modèle existant</translation>
    </message>
    <message>
        <source>Mask name must contains at least %1 characters</source>
        <translation>Le nom du masque doit compter au moins %1 caractères</translation>
    </message>
    <message>
        <source>The mask name &quot;%1&quot; is kept for the program&apos;s own tables; choose another one.</source>
        <translation>Le nom de masque « %1 » est réservé aux tables du programme ; choisissez-en un autre.</translation>
    </message>
    <message>
        <source>No collection is open.</source>
        <translation>Aucune collection n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>A mask named &quot;%1&quot; exists already.</source>
        <translation>Un masque nommé « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>The template mask %1 can&apos;t be read: %2</source>
        <translation>Le masque modèle %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The mask can&apos;t be saved: %1</source>
        <translation>Le masque ne peut pas être enregistré : %1</translation>
    </message>
    <message>
        <source>Blank mask</source>
        <translation>Masque vierge</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Expendable</source>
        <translation>Dépliable</translation>
    </message>
</context>
<context>
    <name>FtpCommander</name>
    <message>
        <source>Operation timeout</source>
        <translation>Délai d&apos;attente dépassé</translation>
    </message>
    <message>
        <source>Bad Credentials</source>
        <translation>Identifiants incorrects</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted (%1): %2</source>
        <translation>Le certificat du serveur n&apos;est pas reconnu (%1) : %2</translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes.</source>
        <translation>Le serveur a envoyé plus de %1 octets.</translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation>Interrompu par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>The remote path holds a control character.</source>
        <translation>Le chemin distant contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>No file name in the remote path &quot;%1&quot;.</source>
        <translation>Aucun nom de fichier dans le chemin distant « %1 ».</translation>
    </message>
    <message>
        <source>The server name &quot;%1&quot; is not valid.</source>
        <translation>Le nom de serveur « %1 » n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Active mode over an encrypted connection needs libcurl 8.1 or later: choose passive mode.</source>
        <translation>Le mode actif sur une connexion chiffrée demande libcurl 8.1 ou plus récent : choisissez le mode passif.</translation>
    </message>
    <message>
        <source>Unknown FTP work %1.</source>
        <translation>Opération FTP inconnue %1.</translation>
    </message>
</context>
<context>
    <name>GUI_AddElementCommand</name>
    <message>
        <source>Add gui element %1</source>
        <translation>Ajouter l&apos;élément du panneau %1</translation>
    </message>
</context>
<context>
    <name>GUI_MoveElementCommand</name>
    <message>
        <source>Move gui element</source>
        <translation>Déplacer l&apos;élément du panneau</translation>
    </message>
</context>
<context>
    <name>GUI_RemoveElementCommand</name>
    <message>
        <source>Remove gui element %1</source>
        <translation>Retirer l&apos;élément du panneau %1</translation>
    </message>
</context>
<context>
    <name>GUI_UpdateElementCommand</name>
    <message>
        <source>Update gui element %1</source>
        <translation>Mettre à jour l&apos;élément du panneau %1</translation>
    </message>
</context>
<context>
    <name>GUI_actionCustomView</name>
    <message>
        <source>Stat view</source>
        <translation>Vue statistique</translation>
    </message>
</context>
<context>
    <name>GUI_actionFilter</name>
    <message>
        <source>Intelligent list</source>
        <translation>Liste intelligente</translation>
    </message>
    <message>
        <source>Latest items added on collection</source>
        <translation>Derniers éléments ajoutés à la collection</translation>
    </message>
</context>
<context>
    <name>GUI_activeItemContainer</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
</context>
<context>
    <name>GUI_layoutCheck</name>
    <message>
        <source>its class is unknown</source>
        <translation>sa classe est inconnue</translation>
    </message>
    <message>
        <source>it is neither a panel nor a panel item</source>
        <translation>ce n&apos;est ni un panneau ni un élément de panneau</translation>
    </message>
    <message>
        <source>a panel item cannot stand among panels</source>
        <translation>un élément de panneau ne peut pas figurer parmi les panneaux</translation>
    </message>
    <message>
        <source>a panel cannot stand among panel items</source>
        <translation>un panneau ne peut pas figurer parmi les éléments de panneau</translation>
    </message>
    <message>
        <source>a folder cannot hold a folder</source>
        <translation>un dossier ne peut pas contenir de dossier</translation>
    </message>
    <message>
        <source>&quot;%1&quot; of %2 &quot;%3&quot;</source>
        <translation>« %1 » de %2 « %3 »</translation>
    </message>
    <message>
        <source>it is not a list entry</source>
        <translation>ce n&apos;est pas une entrée de liste</translation>
    </message>
    <message>
        <source>The entry of class &quot;%1&quot; (gui_id &quot;%2&quot;) in %3 was left out: %4.</source>
        <translation>L&apos;entrée de classe « %1 » (gui_id « %2 ») dans %3 a été écartée : %4.</translation>
    </message>
    <message>
        <source>The gui_id &quot;%1&quot; stood twice in the layout: one %2 now has the gui_id &quot;%3&quot;.</source>
        <translation>Le gui_id « %1 » figurait deux fois dans la disposition : un %2 a désormais le gui_id « %3 ».</translation>
    </message>
    <message>
        <source>The simple list &quot;%1&quot; was left out: its number %2 is not one from 0 to %3.</source>
        <translation>La liste simple « %1 » a été écartée : son numéro %2 n&apos;est pas compris entre 0 et %3.</translation>
    </message>
</context>
<context>
    <name>GUI_tagList</name>
    <message>
        <source>Simple list</source>
        <translation>Liste simple</translation>
    </message>
</context>
<context>
    <name>GeneralDesignerPropertiesDialog</name>
    <message>
        <source>Collection General Properties</source>
        <translation>Propriétés générales de la collection</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Has maximum nb of sql result</source>
        <translation>Limiter le nombre de résultats SQL</translation>
    </message>
    <message>
        <source>Do you want to save changes ?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
</context>
<context>
    <name>GenericItemDialog</name>
    <message>
        <source>Settings of &apos;%1&apos;</source>
        <translation>Réglages de « %1 »</translation>
    </message>
</context>
<context>
    <name>GenericMaskWidget</name>
    <message>
        <source>Multiple record edition</source>
        <translation>Modification de plusieurs éléments</translation>
    </message>
    <message>
        <source>These records cannot be read and are left out:
%1</source>
        <translation>Ces éléments ne peuvent pas être lus et sont écartés :
%1</translation>
    </message>
    <message>
        <source>Choose a value</source>
        <translation>Choisissez une valeur</translation>
    </message>
</context>
<context>
    <name>GenericPropertiesEditorWidget</name>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>If you have no account, you can create one freely by clicking here.</source>
        <translation>Si vous n&apos;avez pas de compte, vous pouvez en créer un gratuitement en cliquant ici.</translation>
    </message>
    <message>
        <source>Nothing to configure.</source>
        <translation>Rien à configurer.</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
</context>
<context>
    <name>GroupedViewFullWidget</name>
    <message>
        <source>Group : %1</source>
        <translation>Groupe : %1</translation>
    </message>
    <message>
        <source>%1 element(s)</source>
        <translation>%1 élément(s)</translation>
    </message>
</context>
<context>
    <name>GuiProxy</name>
    <message>
        <source>Designer locked</source>
        <translation>Mode conception verrouillé</translation>
    </message>
    <message>
        <source>The designer mode is currently locked so you cannot edit lists.</source>
        <translation>Le mode conception est verrouillé : vous ne pouvez pas modifier les listes.</translation>
    </message>
    <message>
        <source>You can unlock the designer by clicking the %1 icon in the toolbar.</source>
        <translation>Vous pouvez déverrouiller le mode conception en cliquant sur l&apos;icône %1 de la barre d&apos;outils.</translation>
    </message>
    <message>
        <source>The web import</source>
        <translation>L&apos;import web</translation>
    </message>
    <message>
        <source>The record no longer exists.</source>
        <translation>L&apos;élément n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Duplicate records</source>
        <translation>Dupliquer les éléments</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) could not be duplicated:
%1</source>
        <translation>
            <numerusform>%n élément n&apos;a pas pu être dupliqué :
%1</numerusform>
            <numerusform>%n éléments n&apos;ont pas pu être dupliqués :
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicating records with another mask</source>
        <translation>Duplication des éléments avec un autre masque</translation>
    </message>
    <message>
        <source>Create %1</source>
        <translation>Créer %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selection?</source>
        <translation>Voulez-vous vraiment supprimer la sélection ?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove items from list?</source>
        <translation>Voulez-vous vraiment retirer ces éléments de la liste ?</translation>
    </message>
    <message>
        <source>%1 opens only from the main window.</source>
        <translation>%1 ne s&apos;ouvre que depuis la fenêtre principale.</translation>
    </message>
    <message>
        <source>The web publication dialog is not installed.</source>
        <translation>La fenêtre de publication sur le web n&apos;est pas installée.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Search wrapped</source>
        <translation>Reprise au début</translation>
    </message>
    <message>
        <source>Previous Topic</source>
        <translation>Sujet précédent</translation>
    </message>
    <message>
        <source>Next Topic</source>
        <translation>Sujet suivant</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Accueil</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Toggle View</source>
        <translation>Changer d&apos;affichage</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom Normal</source>
        <translation>Taille normale</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Look for:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Imprimer le document</translation>
    </message>
    <message>
        <source>The manual could not be compiled. The diagnostic output tells why.</source>
        <translation>Le manuel n&apos;a pas pu être compilé. Le journal de diagnostic en indique la raison.</translation>
    </message>
</context>
<context>
    <name>HtmlCollectionBuilder</name>
    <message>
        <source>The folder %1 is not empty and holds no site made here: choose an empty folder or a sub folder.</source>
        <translation>Le dossier %1 n&apos;est pas vide et ne contient aucun site créé ici : choisissez un dossier vide ou un sous-dossier.</translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation>Interrompu par l&apos;utilisateur</translation>
    </message>
</context>
<context>
    <name>HtmlCollectionPublisher</name>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Folder %1</source>
        <translation>Dossier %1</translation>
    </message>
    <message>
        <source>This publication target cannot be uploaded to.</source>
        <translation>Impossible d&apos;envoyer des fichiers vers cette cible de publication.</translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation>Erreur %1</translation>
    </message>
    <message>
        <source>Nothing to publish !</source>
        <translation>Rien à publier !</translation>
    </message>
    <message>
        <source>The connection to %1 is not encrypted: the password and the files cross the network in clear.</source>
        <translation>La connexion à %1 n&apos;est pas chiffrée : le mot de passe et les fichiers traversent le réseau en clair.</translation>
    </message>
    <message>
        <source>%1 is not a file of the site</source>
        <translation>%1 n&apos;est pas un fichier du site</translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation>Interrompu par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>File %1 updated</source>
        <translation>Fichier %1 mis à jour</translation>
    </message>
    <message>
        <source>File %1 removed</source>
        <translation>Fichier %1 supprimé</translation>
    </message>
    <message>
        <source>HTML publication finished !</source>
        <translation>Publication HTML terminée !</translation>
    </message>
</context>
<context>
    <name>HtmlFilterBuilder</name>
    <message>
        <source>No collection database is open.</source>
        <translation>Aucune base de données de collection n&apos;est ouverte.</translation>
    </message>
</context>
<context>
    <name>HtmlFilterBuilderContext</name>
    <message>
        <source>You have to customize html pub in mask</source>
        <translation>Vous devez personnaliser la publication HTML dans le masque</translation>
    </message>
    <message>
        <source>%1 is a hidden file: it is left out of the site.</source>
        <translation>%1 est un fichier caché : il n&apos;est pas repris dans le site.</translation>
    </message>
    <message>
        <source>The name of %1 holds a character a site file name cannot have: it is left out of the site.</source>
        <translation>Le nom de %1 contient un caractère qu&apos;un nom de fichier du site ne peut pas avoir : il n&apos;est pas repris dans le site.</translation>
    </message>
</context>
<context>
    <name>ImageGallerySliderWidget</name>
    <message>
        <source>The file &apos;%1&apos; does no longer exists.</source>
        <translation>Le fichier « %1 » n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; may be a program or a script: opening it may run it.</source>
        <translation>Le fichier « %1 » est peut-être un programme ou un script : l&apos;ouvrir pourrait l&apos;exécuter.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has changed since its alias was made.</source>
        <translation>Le fichier « %1 » a changé depuis la création de son alias.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Open it anyway ?</source>
        <translation>L&apos;ouvrir quand même ?</translation>
    </message>
    <message>
        <source>No images in gallery</source>
        <translation>Aucune image dans la galerie</translation>
    </message>
    <message>
        <source>No files in gallery</source>
        <translation>Aucun fichier dans la galerie</translation>
    </message>
</context>
<context>
    <name>ImagePickerDialog</name>
    <message>
        <source>Choose an image</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>The pictures of this library come with the program: use them freely in your collections, but do not hand them on apart from it.</source>
        <translation>Les images de cette bibliothèque sont fournies avec le programme : utilisez-les librement dans vos collections, mais ne les diffusez pas séparément.</translation>
    </message>
    <message>
        <source>Choose an external image</source>
        <translation>Choisir une image externe</translation>
    </message>
    <message>
        <source>Generic images library</source>
        <translation>Bibliothèque d&apos;images génériques</translation>
    </message>
    <message>
        <source>A picture from disk goes into the open collection, and none is open.</source>
        <translation>Une image du disque va dans la collection ouverte, et aucune n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>The folder of the open collection was moved or deleted: the picture was not added.</source>
        <translation>Le dossier de la collection ouverte a été déplacé ou supprimé : l&apos;image n&apos;a pas été ajoutée.</translation>
    </message>
</context>
<context>
    <name>InspectorField_cotation</name>
    <message>
        <source>Default currency</source>
        <translation>Devise par défaut</translation>
    </message>
    <message>
        <source>No historic</source>
        <translation>Pas d&apos;historique</translation>
    </message>
    <message>
        <source>Historic One time per year</source>
        <translation>Historique une fois par an</translation>
    </message>
    <message>
        <source>Historic One time per month</source>
        <translation>Historique une fois par mois</translation>
    </message>
    <message>
        <source>Historic One time per day</source>
        <translation>Historique une fois par jour</translation>
    </message>
    <message>
        <source>Historic Everytime</source>
        <translation>Historique à chaque modification</translation>
    </message>
</context>
<context>
    <name>InspectorField_image</name>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>Original size image</source>
        <translation>Image en taille d&apos;origine</translation>
    </message>
</context>
<context>
    <name>InspectorField_string</name>
    <message>
        <source>Normal text</source>
        <translation>Texte normal</translation>
    </message>
    <message>
        <source>Multivalued</source>
        <translation>Valeurs multiples</translation>
    </message>
    <message>
        <source>Predefined values</source>
        <translation>Valeurs prédéfinies</translation>
    </message>
    <message>
        <source>Free text</source>
        <translation>Texte libre</translation>
    </message>
</context>
<context>
    <name>InspectorTabItemGeneral</name>
    <message>
        <source>tab_type_text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>tab_type_gallery</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tab_type_files</source>
        <translation>Fichiers</translation>
    </message>
</context>
<context>
    <name>IntelligentListDialog</name>
    <message>
        <source>Choosing a picture is not possible: the images library is missing.</source>
        <translation>Impossible de choisir une image : la bibliothèque d&apos;images est absente.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Show counter</source>
        <translation>Afficher le compteur</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>ItemsRenderer</name>
    <message>
        <source>Lended late</source>
        <translation>Prêté, en retard</translation>
    </message>
    <message>
        <source>Lended</source>
        <translation>Prêté</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <source>Loading: %1</source>
        <translation>Chargement : %1</translation>
    </message>
</context>
<context>
    <name>LoanDialog</name>
    <message>
        <source>Borrowed by</source>
        <translation>Emprunté par</translation>
    </message>
    <message>
        <source>Loan start</source>
        <translation>Début du prêt</translation>
    </message>
    <message>
        <source>Loan end</source>
        <translation>Fin du prêt</translation>
    </message>
    <message>
        <source>Mark the element as returned</source>
        <translation>Marquer l&apos;élément comme rendu</translation>
    </message>
    <message>
        <source>Loan dialog</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Mark elements as returned</source>
        <translation>Marquer les éléments comme rendus</translation>
    </message>
</context>
<context>
    <name>LoanItemWidget</name>
    <message>
        <source>Item lended by %1 the %2
Due date %3</source>
        <translation>Élément prêté à %1 le %2
À rendre le %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Advanced customization</source>
        <translation>Personnalisation avancée</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Déverrouiller</translation>
    </message>
    <message>
        <source>Show undo history</source>
        <translation>Afficher l&apos;historique des annulations</translation>
    </message>
    <message>
        <source>Undo redo history dialog</source>
        <translation>Historique des annulations</translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <translation>Créer une nouvelle collection</translation>
    </message>
    <message>
        <source>Welcome dialog</source>
        <translation>Fenêtre d&apos;accueil</translation>
    </message>
    <message>
        <source>Save backup</source>
        <translation>Faire une sauvegarde</translation>
    </message>
    <message>
        <source>Restore backup</source>
        <translation>Restaurer une sauvegarde</translation>
    </message>
    <message>
        <source>Export collection</source>
        <translation>Exporter la collection</translation>
    </message>
    <message>
        <source>Import collection</source>
        <translation>Importer une collection</translation>
    </message>
    <message>
        <source>Import from another application</source>
        <translation>Importer depuis un autre programme</translation>
    </message>
    <message>
        <source>Import from excel file</source>
        <translation>Importer un fichier Excel</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Works on the records selected in the view.</source>
        <translation>S&apos;applique aux éléments sélectionnés dans la vue.</translation>
    </message>
    <message>
        <source>Takes back the last change of records or of the panel.</source>
        <translation>Annule la dernière modification des éléments ou du panneau.</translation>
    </message>
    <message>
        <source>Makes again the last change taken back.</source>
        <translation>Refait la dernière modification annulée.</translation>
    </message>
    <message>
        <source>Go to view of retrieved items</source>
        <translation>Aller à la vue des éléments récupérés</translation>
    </message>
    <message>
        <source>Customize mask</source>
        <translation>Personnaliser le masque</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>Réglages avancés</translation>
    </message>
    <message>
        <source>Help Manual</source>
        <translation>Manuel d&apos;aide</translation>
    </message>
    <message>
        <source>Check app changes</source>
        <translation>Rechercher une mise à jour</translation>
    </message>
    <message>
        <source>Visit Tarvisk Website</source>
        <translation>Visiter le site web de Tarvisk</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Verrouiller</translation>
    </message>
    <message>
        <source>Can&apos;t open the collection &apos;%1&apos;.</source>
        <translation>Impossible d&apos;ouvrir la collection « %1 ».</translation>
    </message>
    <message>
        <source>The application will terminate.</source>
        <translation>Le programme va se fermer.</translation>
    </message>
    <message>
        <source>Unlock the designer mode to use this command.</source>
        <translation>Déverrouillez le mode conception pour utiliser cette commande.</translation>
    </message>
    <message>
        <source>Open a collection first: its retrieved items show in its views.</source>
        <translation>Ouvrez d&apos;abord une collection : ses éléments récupérés s&apos;affichent dans ses vues.</translation>
    </message>
    <message>
        <source>Open a collection first: these settings are its own.</source>
        <translation>Ouvrez d&apos;abord une collection : ces réglages lui sont propres.</translation>
    </message>
    <message>
        <source>Import an item from Web</source>
        <translation>Importer un élément depuis le web</translation>
    </message>
    <message>
        <source>Open a collection first: backups are made of the open one.</source>
        <translation>Ouvrez d&apos;abord une collection : les sauvegardes se font à partir de la collection ouverte.</translation>
    </message>
    <message>
        <source>Choose a folder for your backup</source>
        <translation>Choisissez un dossier pour votre sauvegarde</translation>
    </message>
    <message>
        <source>Choose the collection folder to restore</source>
        <translation>Choisissez le dossier de la collection à restaurer</translation>
    </message>
    <message>
        <source>The folder you choose is not a valid collection.</source>
        <translation>Le dossier choisi n&apos;est pas une collection valide.</translation>
    </message>
    <message>
        <source>Valid collection folder must contains a &apos;%1&apos; file.</source>
        <translation>Un dossier de collection valide doit contenir un fichier « %1 ».</translation>
    </message>
    <message>
        <source>The backup cannot lie inside the collection it replaces.</source>
        <translation>La sauvegarde ne peut pas se trouver dans la collection qu&apos;elle remplace.</translation>
    </message>
    <message>
        <source>Are you sure you want to restore your collection?</source>
        <translation>Voulez-vous vraiment restaurer votre collection ?</translation>
    </message>
    <message>
        <source>The current collection will be totally deleted and replaced by the restored one.</source>
        <translation>La collection actuelle sera entièrement supprimée et remplacée par la collection restaurée.</translation>
    </message>
    <message>
        <source>Open a collection first: its saved filters are exported.</source>
        <translation>Ouvrez d&apos;abord une collection : ce sont ses filtres enregistrés qui sont exportés.</translation>
    </message>
    <message>
        <source>Open a collection first: its records are imported into it.</source>
        <translation>Ouvrez d&apos;abord une collection : les éléments sont importés dans celle-ci.</translation>
    </message>
    <message>
        <source>No reader of another application&apos;s export fills the thematics of this collection&apos;s masks.</source>
        <translation>Aucun lecteur d&apos;exportation d&apos;un autre programme ne remplit les thématiques des masques de cette collection.</translation>
    </message>
    <message>
        <source>New search drivers are available and require configuration</source>
        <translation>De nouveaux services de recherche sont disponibles et doivent être configurés</translation>
    </message>
    <message>
        <source>You should back up your work regularly.
Do a backup now ?</source>
        <translation>Pensez à sauvegarder régulièrement votre travail.
Faire une sauvegarde maintenant ?</translation>
    </message>
    <message>
        <source>This copy of Tarvisk was built without the address of a secure (https) web site.</source>
        <translation>Cette copie de Tarvisk a été construite sans l&apos;adresse d&apos;un site web sécurisé (https).</translation>
    </message>
    <message>
        <source>Open a collection first: its web site is published.</source>
        <translation>Ouvrez d&apos;abord une collection : c&apos;est son site web qui est publié.</translation>
    </message>
    <message>
        <source>The download page of the new version is not on the update server, so it is not opened:
%1</source>
        <translation>La page de téléchargement de la nouvelle version ne se trouve pas sur le serveur de mises à jour : elle n&apos;est donc pas ouverte :
%1</translation>
    </message>
    <message>
        <source>Open a collection first: the masks are its own.</source>
        <translation>Ouvrez d&apos;abord une collection : les masques lui sont propres.</translation>
    </message>
    <message>
        <source>Open a collection first: the main view is its own.</source>
        <translation>Ouvrez d&apos;abord une collection : la vue principale lui est propre.</translation>
    </message>
</context>
<context>
    <name>MainWindowStatusBar</name>
    <message>
        <source>%1 element(s)</source>
        <translation>%1 élément(s)</translation>
    </message>
    <message>
        <source>%1 / %2 element(s)</source>
        <translation>%1 / %2 élément(s)</translation>
    </message>
    <message>
        <source>sorted by</source>
        <translation>trié par</translation>
    </message>
</context>
<context>
    <name>MaskGeneralPropertiesDialog</name>
    <message>
        <source>Layout and colors</source>
        <translation>Disposition et couleurs</translation>
    </message>
    <message>
        <source>Size of the mask</source>
        <translation>Taille du masque</translation>
    </message>
    <message>
        <source>W:</source>
        <translation>L :</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>H :</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Champs</translation>
    </message>
    <message>
        <source>Field label</source>
        <translation>Libellé du champ</translation>
    </message>
    <message>
        <source>label Font</source>
        <translation>Police du libellé</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Field value</source>
        <translation>Valeur du champ</translation>
    </message>
    <message>
        <source>value Font</source>
        <translation>Police de la valeur</translation>
    </message>
    <message>
        <source>Field border</source>
        <translation>Bordure du champ</translation>
    </message>
    <message>
        <source>Field background</source>
        <translation>Fond du champ</translation>
    </message>
    <message>
        <source>Glossy effect</source>
        <translation>Effet brillant</translation>
    </message>
    <message>
        <source>Text title</source>
        <translation>Texte du libellé</translation>
    </message>
    <message>
        <source>Text value</source>
        <translation>Texte de la valeur</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Description field</source>
        <translation>Champ de description</translation>
    </message>
    <message>
        <source>vous permet de choisir l&apos;information à afficher en bas des illustrations de vos éléments (en vue miniatures et coverflow, non groupé).</source>
        <translation>Permet de choisir l&apos;information affichée sous les images de vos éléments (en vues Vignettes et Défilement des pochettes, non groupées).</translation>
    </message>
    <message>
        <source>Permet d&apos;appliquer un tri par défaut sur la ou les listes utilisant cette fiche. Choisissez jusqu&apos;à trois critères, classés par ordre d&apos;importance.</source>
        <translation>Applique un tri par défaut aux listes qui utilisent ce masque. Choisissez jusqu&apos;à trois critères, par ordre d&apos;importance.</translation>
    </message>
    <message>
        <source>Thematic</source>
        <translation>Thématique</translation>
    </message>
    <message>
        <source>If your input form is linked to one of the suggested themes, select the associated theme. If there is no corresponding theme, leave this parameter blank. The theme will, for example, allow items added via this form to be linked to an on-line database (to facilitate the retrieval of data).</source>
        <translation>Si votre masque correspond à l&apos;une des thématiques proposées, choisissez-la. S&apos;il n&apos;y a pas de thématique correspondante, laissez ce réglage vide. La thématique permet par exemple de relier les éléments ajoutés avec ce masque à une base de données en ligne (pour récupérer plus facilement leurs informations).</translation>
    </message>
    <message>
        <source>Are you sure you want to change thematic
This can affect import/export and online database info retrieving</source>
        <translation>Voulez-vous vraiment changer de thématique ?
Cela peut avoir un effet sur l&apos;import/export et sur la récupération d&apos;informations depuis les bases en ligne</translation>
    </message>
    <message numerus="yes">
        <source>Mask(s) &apos;%1&apos; are already associated with this thematic</source>
        <translation>
            <numerusform>Le masque « %1 » est déjà associé à cette thématique</numerusform>
            <numerusform>Les masques « %1 » sont déjà associés à cette thématique</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MaskLayoutData</name>
    <message>
        <source>The mask file &apos;%1&apos; has a name that can&apos;t name a table: %2</source>
        <translation>Le fichier de masque « %1 » porte un nom qui ne peut pas nommer une table : %2</translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds the completion source &apos;%2&apos;, which is not a table and a column name.</source>
        <translation>Le fichier de masque « %1 » contient la source de complétion « %2 », qui n&apos;est pas un nom de table et de colonne.</translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds the field code &apos;%2&apos;, which can&apos;t name a column: %3</source>
        <translation>Le fichier de masque « %1 » contient le code de champ « %2 », qui ne peut pas nommer une colonne : %3</translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds a field without a field code.</source>
        <translation>Le fichier de masque « %1 » contient un champ sans code de champ.</translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; can&apos;t be read: %2</source>
        <translation>Le fichier de masque « %1 » ne peut pas être lu : %2</translation>
    </message>
    <message>
        <source>The mask name &apos;%1&apos; can&apos;t name a table: %2</source>
        <translation>Le nom de masque « %1 » ne peut pas nommer une table : %2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Last modification</source>
        <translation>Dernière modification</translation>
    </message>
    <message>
        <source>Attached files</source>
        <translation>Fichiers joints</translation>
    </message>
</context>
<context>
    <name>MaskLayoutFactory</name>
    <message>
        <source>The files &apos;%1&apos; and &apos;%2&apos; hold the same mask &apos;%3&apos;; &apos;%4&apos; is used.</source>
        <translation>Les fichiers « %1 » et « %2 » contiennent le même masque « %3 » ; « %4 » est utilisé.</translation>
    </message>
</context>
<context>
    <name>MaskLayoutFieldCheckData</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>MaskLayoutItemWidget</name>
    <message>
        <source>Value is mandatory</source>
        <translation>La valeur est obligatoire</translation>
    </message>
</context>
<context>
    <name>MaskLayoutLoanItemData</name>
    <message>
        <source>Click here to loan this item</source>
        <translation>Cliquez ici pour prêter cet élément</translation>
    </message>
    <message>
        <source>Return the</source>
        <translation>Retour le</translation>
    </message>
    <message>
        <source>Borrower</source>
        <translation>Emprunteur</translation>
    </message>
    <message>
        <source>Loan</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Loan start</source>
        <translation>Début du prêt</translation>
    </message>
    <message>
        <source>Loan end</source>
        <translation>Fin du prêt</translation>
    </message>
</context>
<context>
    <name>MaskLayoutTabItemData</name>
    <message>
        <source>Tab element</source>
        <translation>Élément onglet</translation>
    </message>
</context>
<context>
    <name>MaskLayoutWysiwygTabWidget</name>
    <message>
        <source>Add a new page</source>
        <translation>Ajouter une nouvelle page</translation>
    </message>
</context>
<context>
    <name>MaskLayoutWysiwygWidget</name>
    <message>
        <source>Mask fields</source>
        <translation>Champs du masque</translation>
    </message>
    <message>
        <source>Select an element</source>
        <translation>Sélectionnez un élément</translation>
    </message>
    <message>
        <source>Add a tab field</source>
        <translation>Ajouter un champ onglet</translation>
    </message>
    <message>
        <source>Add a loan field</source>
        <translation>Ajouter un champ prêt</translation>
    </message>
    <message>
        <source>Add a number field</source>
        <translation>Ajouter un champ nombre</translation>
    </message>
    <message>
        <source>Add an image field</source>
        <translation>Ajouter un champ image</translation>
    </message>
    <message>
        <source>Add a date field</source>
        <translation>Ajouter un champ date</translation>
    </message>
    <message>
        <source>Add a checkbox field</source>
        <translation>Ajouter un champ case à cocher</translation>
    </message>
    <message>
        <source>Add a rank field</source>
        <translation>Ajouter un champ note</translation>
    </message>
    <message>
        <source>Add a string field</source>
        <translation>Ajouter un champ texte</translation>
    </message>
    <message>
        <source>Add a cotation field</source>
        <translation>Ajouter un champ cote</translation>
    </message>
    <message>
        <source>Create a new mask</source>
        <translation>Créer un nouveau masque</translation>
    </message>
    <message>
        <source>Delete the current mask</source>
        <translation>Supprimer le masque actuel</translation>
    </message>
    <message>
        <source>Add a color zone element</source>
        <translation>Ajouter une zone de couleur</translation>
    </message>
    <message>
        <source>Duplicate the current Mask</source>
        <translation>Dupliquer le masque actuel</translation>
    </message>
    <message>
        <source>Add an EAN field</source>
        <translation>Ajouter un champ EAN</translation>
    </message>
    <message>
        <source>Rename the current Mask</source>
        <translation>Renommer le masque actuel</translation>
    </message>
    <message>
        <source>General properties</source>
        <translation>Propriétés générales</translation>
    </message>
    <message>
        <source>Créer un nouveau champs</source>
        <translation>Créer un nouveau champ</translation>
    </message>
    <message>
        <source>Drop the selected field on the form</source>
        <translation>Déposer le champ sélectionné sur le masque</translation>
    </message>
    <message>
        <source>Move down the selected field</source>
        <translation>Descendre le champ sélectionné</translation>
    </message>
    <message>
        <source>Move up the selected field</source>
        <translation>Monter le champ sélectionné</translation>
    </message>
    <message>
        <source>Remove the selected field</source>
        <translation>Retirer le champ sélectionné</translation>
    </message>
    <message>
        <source>Others actions...</source>
        <translation>Autres actions...</translation>
    </message>
    <message>
        <source>Confirm you want to remove %1 field(s) ?</source>
        <translation>Voulez-vous vraiment retirer %1 champ(s) ?</translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; holds the field code &quot;%2&quot;, which can&apos;t name a column: the mask can&apos;t be edited here.</source>
        <translation>Le masque « %1 » contient le code de champ « %2 », qui ne peut pas nommer une colonne : le masque ne peut pas être modifié ici.</translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; puts these items on pages beyond page %2: %3. They are on no page now: the fields wait in the list to be placed again, the other items are left out when the mask is saved.</source>
        <translation>Le masque « %1 » place ces éléments sur des pages au-delà de la page %2 : %3. Ils ne sont plus sur aucune page : les champs attendent dans la liste d&apos;être replacés, les autres éléments sont écartés à l&apos;enregistrement du masque.</translation>
    </message>
    <message>
        <source>Do want to save change in current mask ?</source>
        <translation>Voulez-vous enregistrer les modifications du masque actuel ?</translation>
    </message>
    <message>
        <source>the collection&apos;s mask folder can&apos;t be written.</source>
        <translation>le dossier des masques de la collection n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; can&apos;t be saved: %2</source>
        <translation>Le masque « %1 » ne peut pas être enregistré : %2</translation>
    </message>
    <message>
        <source>A mask named &quot;%1&quot; exists already.</source>
        <translation>Un masque nommé « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>Do want to remove current mask ?</source>
        <translation>Voulez-vous supprimer le masque actuel ?</translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; can&apos;t be removed.</source>
        <translation>Le masque « %1 » ne peut pas être supprimé.</translation>
    </message>
    <message>
        <source>Tab label</source>
        <translation>Libellé de l&apos;onglet</translation>
    </message>
    <message>
        <source>Vous ne pouvez pas effacer l&apos;onglet, celui ci contient des elements</source>
        <translation>Cette page ne peut pas être fermée : elle contient des éléments.</translation>
    </message>
    <message>
        <source>Operation impossible !</source>
        <translation>Opération impossible !</translation>
    </message>
</context>
<context>
    <name>MaskRecordConversionDialog</name>
    <message>
        <source>Duplicate records with another masks</source>
        <translation>Dupliquer les éléments avec un autre masque</translation>
    </message>
    <message>
        <source>You can duplicate current selection changing used mask</source>
        <translation>Vous pouvez dupliquer la sélection actuelle en changeant de masque</translation>
    </message>
    <message>
        <source>Original mask</source>
        <translation>Masque d&apos;origine</translation>
    </message>
    <message>
        <source>Mask after duplication</source>
        <translation>Masque après duplication</translation>
    </message>
</context>
<context>
    <name>MediaGalleryWidget</name>
    <message>
        <source>Add a media in the gallery</source>
        <translation>Ajouter un média à la galerie</translation>
    </message>
    <message>
        <source>Add a media alias in the gallery</source>
        <translation>Ajouter un alias de média à la galerie</translation>
    </message>
    <message>
        <source>View image fullscreen</source>
        <translation>Afficher l&apos;image en plein écran</translation>
    </message>
    <message>
        <source>This record has no media folder.</source>
        <translation>Cet élément n&apos;a pas de dossier de médias.</translation>
    </message>
    <message>
        <source>The media folder %1 lies outside the collection.</source>
        <translation>Le dossier de médias %1 se trouve hors de la collection.</translation>
    </message>
    <message>
        <source>The media folder %1 leads out of the collection through %2.</source>
        <translation>Le dossier de médias %1 sort de la collection par %2.</translation>
    </message>
    <message>
        <source>Files (*.*)</source>
        <translation>Fichiers (*.*)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Media gallery</source>
        <translation>Galerie de médias</translation>
    </message>
    <message>
        <source>The media folder %1 cannot be created.</source>
        <translation>Le dossier de médias %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>These files could not be added to the gallery:
%1</source>
        <translation>Ces fichiers n&apos;ont pas pu être ajoutés à la galerie :
%1</translation>
    </message>
    <message>
        <source>%1 is not a media of this record.</source>
        <translation>%1 n&apos;est pas un média de cet élément.</translation>
    </message>
</context>
<context>
    <name>MobileBarcodeScanner</name>
    <message>
        <source>The mobile scanning service answered with the error %1.</source>
        <translation>Le service de lecture mobile a répondu par l&apos;erreur %1.</translation>
    </message>
    <message>
        <source>The mobile scanning service can&apos;t be reached.</source>
        <translation>Le service de lecture mobile est injoignable.</translation>
    </message>
</context>
<context>
    <name>MobileMeInfoWidget</name>
    <message>
        <source>iDisk Storage</source>
        <translation>Stockage iDisk</translation>
    </message>
    <message>
        <source>Buy more mobileme space...</source>
        <translation>Acheter plus d&apos;espace MobileMe...</translation>
    </message>
    <message>
        <source>Retreiving your .Mac informations</source>
        <translation>Récupération de vos informations .Mac</translation>
    </message>
    <message>
        <source>Used</source>
        <translation>Utilisé</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Capacité</translation>
    </message>
    <message>
        <source>Days Left</source>
        <translation>Jours restants</translation>
    </message>
    <message>
        <source>This .MobileMe account seem to not have iDisk capability.</source>
        <translation>Ce compte MobileMe ne semble pas disposer d&apos;iDisk.</translation>
    </message>
    <message>
        <source>An error occur while trying to get your .MobileMe informations :
%1</source>
        <translation>Une erreur est survenue en récupérant vos informations MobileMe :
%1</translation>
    </message>
</context>
<context>
    <name>MultilineEditContentWidget</name>
    <message>
        <source>New value</source>
        <translation>Nouvelle valeur</translation>
    </message>
    <message>
        <source>Double Click here to add an item</source>
        <translation>Double-cliquez ici pour ajouter une entrée</translation>
    </message>
</context>
<context>
    <name>MultilineEditWidget</name>
    <message>
        <source>Add a new item</source>
        <translation>Ajouter une nouvelle entrée</translation>
    </message>
    <message>
        <source>Remove the current item</source>
        <translation>Retirer l&apos;entrée actuelle</translation>
    </message>
    <message>
        <source>Move up the current item</source>
        <translation>Monter l&apos;entrée actuelle</translation>
    </message>
    <message>
        <source>Move down the current item</source>
        <translation>Descendre l&apos;entrée actuelle</translation>
    </message>
</context>
<context>
    <name>MultipleEditWidget</name>
    <message>
        <source>Warning: Records have differents contents for this field.</source>
        <translation>Attention : les éléments ont des contenus différents pour ce champ.</translation>
    </message>
</context>
<context>
    <name>NewCollectionManager</name>
    <message>
        <source>Can&apos;t create the collection.</source>
        <translation>Impossible de créer la collection.</translation>
    </message>
    <message>
        <source>The collection folder can&apos;t be created.</source>
        <translation>Le dossier de la collection ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Check your permissions.</source>
        <translation>Vérifiez vos droits d&apos;accès.</translation>
    </message>
    <message>
        <source>Can&apos;t create collection &apos;%1&apos;.</source>
        <translation>Impossible de créer la collection « %1 ».</translation>
    </message>
    <message>
        <source>There was an error while creating &apos;%1&apos;, check that the collections folder is writable for you.</source>
        <translation>Une erreur est survenue en créant « %1 » : vérifiez que vous pouvez écrire dans le dossier des collections.</translation>
    </message>
</context>
<context>
    <name>NewCollectionNameDialog</name>
    <message>
        <source>Choose a name for your collection.
The collection name should be at least %1 characters long and not contains characteres $ and ~.</source>
        <translation>Choisissez un nom pour votre collection.
Le nom de la collection doit compter au moins %1 caractères et ne pas contenir les caractères $ et ~.</translation>
    </message>
    <message>
        <source>Collection Name</source>
        <translation>Nom de la collection</translation>
    </message>
    <message>
        <source>Type a name.</source>
        <translation>Saisissez un nom.</translation>
    </message>
    <message>
        <source>The name contains &apos;%1&apos;.</source>
        <translation>Le nom contient « %1 ».</translation>
    </message>
    <message>
        <source>The name starts with a dot.</source>
        <translation>Le nom commence par un point.</translation>
    </message>
    <message>
        <source>The name contains a control character.</source>
        <translation>Le nom contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>The name is too long: %1 bytes, a folder name holds %2.</source>
        <translation>Le nom est trop long : %1 octets, alors qu&apos;un nom de dossier en accepte %2.</translation>
    </message>
    <message>
        <source>The name already exists in the spaces folder.</source>
        <translation>Ce nom existe déjà dans le dossier des collections.</translation>
    </message>
    <message>
        <source>This is the name of a file in the spaces folder.</source>
        <translation>C&apos;est le nom d&apos;un fichier du dossier des collections.</translation>
    </message>
</context>
<context>
    <name>NewCollectionTemplateDialog</name>
    <message>
        <source>new-collection: define own collection title</source>
        <translation>Définir votre propre collection</translation>
    </message>
    <message>
        <source>new-collection: define own collection description</source>
        <translation>Partez d&apos;une collection vierge : donnez-lui un nom, puis concevez son premier masque, la fiche de ses éléments, selon ce que vous collectionnez.</translation>
    </message>
    <message>
        <source>Collection template choice</source>
        <translation>Choix du modèle de collection</translation>
    </message>
    <message>
        <source>Choose a collection</source>
        <translation>Choisissez une collection</translation>
    </message>
    <message>
        <source>Define a new collection</source>
        <translation>Définir une nouvelle collection</translation>
    </message>
    <message>
        <source>Collection Name</source>
        <translation>Nom de la collection</translation>
    </message>
</context>
<context>
    <name>NewMaskDialog</name>
    <message>
        <source>Mask name</source>
        <translation>Nom du masque</translation>
    </message>
    <message>
        <source>Use a existing template</source>
        <translation>Utiliser un modèle existant</translation>
    </message>
    <message>
        <source>Mask name must contains at least %1 characters</source>
        <translation>Le nom du masque doit compter au moins %1 caractères</translation>
    </message>
    <message>
        <source>Name already exists !</source>
        <translation>Ce nom existe déjà !</translation>
    </message>
</context>
<context>
    <name>NewMaskFieldDialog</name>
    <message>
        <source>DB Field code</source>
        <translation>Code du champ dans la base</translation>
    </message>
    <message>
        <source>Name of field</source>
        <translation>Nom du champ</translation>
    </message>
    <message>
        <source>Field have to contains at least %1 characters</source>
        <translation>Le champ doit compter au moins %1 caractères</translation>
    </message>
    <message>
        <source>Field code can&apos;t contain &apos;%1&apos;</source>
        <translation>Le code du champ ne peut pas contenir « %1 »</translation>
    </message>
    <message>
        <source>Field code can&apos;t be &apos;%1&apos;</source>
        <translation>Le code du champ ne peut pas être « %1 »</translation>
    </message>
    <message>
        <source>Field code already exists !</source>
        <translation>Ce code de champ existe déjà !</translation>
    </message>
</context>
<context>
    <name>NewTabDialog</name>
    <message>
        <source>choose_tab_type</source>
        <translation>Choisissez le type de l&apos;onglet</translation>
    </message>
</context>
<context>
    <name>PanelPropertiesDialog</name>
    <message>
        <source>Edit panel properties</source>
        <translation>Modifier les propriétés du panneau</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Couleur de fond</translation>
    </message>
    <message>
        <source>Background color gradient</source>
        <translation>Dégradé de la couleur de fond</translation>
    </message>
    <message>
        <source>Selected item color</source>
        <translation>Couleur de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Item text color</source>
        <translation>Couleur du texte des éléments</translation>
    </message>
    <message>
        <source>Selected item text color</source>
        <translation>Couleur du texte de l&apos;élément sélectionné</translation>
    </message>
    <message>
        <source>Bg number box color</source>
        <translation>Couleur de fond du compteur</translation>
    </message>
    <message>
        <source>Text number box color</source>
        <translation>Couleur du texte du compteur</translation>
    </message>
</context>
<context>
    <name>PickerGradientWidget</name>
    <message>
        <source>Has gradient</source>
        <translation>Dégradé</translation>
    </message>
</context>
<context>
    <name>PrintSetupDialog</name>
    <message>
        <source>Print setup</source>
        <translation>Mise en page de l&apos;impression</translation>
    </message>
    <message>
        <source>You can customize the rendering of the content to print.
Feel free to add or remove fields so it fit your needs.</source>
        <translation>Vous pouvez personnaliser le rendu du contenu à imprimer.
Ajoutez ou retirez librement des champs selon vos besoins.</translation>
    </message>
    <message>
        <source>Print thumbnails</source>
        <translation>Imprimer les vignettes</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>QColorDialog</name>
    <message>
        <source>Select color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>&amp;Custom colors</source>
        <translation>Couleurs &amp;personnalisées</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Can&apos;t copy %1 to %2</source>
        <translation>Impossible de copier %1 vers %2</translation>
    </message>
    <message>
        <source>Can&apos;t replace %1: %2</source>
        <translation>Impossible de remplacer %1 : %2</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Can&apos;t create the folder of %1</source>
        <translation>Impossible de créer le dossier de %1</translation>
    </message>
    <message>
        <source>Can&apos;t remove %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
    <message>
        <source>No collection database is open.</source>
        <translation>Aucune base de données de collection n&apos;est ouverte.</translation>
    </message>
    <message>
        <source>Supported Images (%1)</source>
        <translation>Images prises en charge (%1)</translation>
    </message>
    <message>
        <source>Can&apos;t get application settings</source>
        <translation>Impossible de lire les préférences du programme</translation>
    </message>
    <message>
        <source>The help system will not be available.</source>
        <translation>L&apos;aide ne sera pas disponible.</translation>
    </message>
    <message>
        <source>Can&apos;t write into %1: %2</source>
        <translation>Impossible d&apos;écrire dans %1 : %2</translation>
    </message>
    <message>
        <source>Can&apos;t write the files of %1 to disk: %2</source>
        <translation>Impossible d&apos;écrire sur le disque les fichiers de %1 : %2</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
</context>
<context>
    <name>QUndoStack</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>QZBarWidget</name>
    <message>
        <source>Barcode scanner</source>
        <translation>Lecteur de codes-barres</translation>
    </message>
    <message>
        <source>Show the barcode to the camera.</source>
        <translation>Présentez le code-barres à la caméra.</translation>
    </message>
    <message>
        <source>No camera was found.</source>
        <translation>Aucune caméra n&apos;a été trouvée.</translation>
    </message>
</context>
<context>
    <name>QtCopyDialog</name>
    <message>
        <source>Copying...</source>
        <translation>Copie en cours...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>100% of %1 (Done)</source>
        <translation>100 % de %1 (terminé)</translation>
    </message>
    <message>
        <source>%1 / %2 files</source>
        <translation>%1 / %2 fichiers</translation>
    </message>
    <message>
        <source>%1 / %2 dirs</source>
        <translation>%1 / %2 dossiers</translation>
    </message>
    <message>
        <source>%1 of %2 completed</source>
        <translation>%1 sur %2 terminés</translation>
    </message>
    <message>
        <source>%1% of %2 (%3)</source>
        <translation>%1 % de %2 (%3)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>%1/s ( %2 remaining )</source>
        <translation>%1/s ( %2 restant )</translation>
    </message>
</context>
<context>
    <name>QtOtherDialog</name>
    <message>
        <source>File Already Exists</source>
        <translation>Le fichier existe déjà</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Destination file already exists.</source>
        <translation>Le fichier de destination existe déjà.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Tout ignorer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>QtOverwriteDialog</name>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Destination already exists.</source>
        <translation>La destination existe déjà.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Tout ignorer</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Overwrite All</source>
        <translation>Tout remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RepartitionDiagramPropertyDialog</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>You can precise date format</source>
        <translation>Vous pouvez préciser le format des dates</translation>
    </message>
    <message>
        <source>Stat Diagram Settings</source>
        <translation>Réglages du diagramme de statistiques</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>By year</source>
        <translation>Par année</translation>
    </message>
    <message>
        <source>By month</source>
        <translation>Par mois</translation>
    </message>
    <message>
        <source>By day</source>
        <translation>Par jour</translation>
    </message>
</context>
<context>
    <name>SearchDriverCountryEditorWidget</name>
    <message>
        <source>Countries order and state</source>
        <translation>Ordre et état des pays</translation>
    </message>
</context>
<context>
    <name>SearchDriverPropertiesEditorDialog</name>
    <message>
        <source>Search driver settings</source>
        <translation>Réglages du service de recherche</translation>
    </message>
</context>
<context>
    <name>SearchDriverPropertiesWidget</name>
    <message>
        <source>No web import plugin compliant with this collection</source>
        <translation>Aucun module d&apos;import web ne convient à cette collection</translation>
    </message>
    <message>
        <source>Show all Web import plugin</source>
        <translation>Afficher tous les modules d&apos;import web</translation>
    </message>
</context>
<context>
    <name>SearchWidgetModel</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>No session bus is running.</source>
        <translation>Aucun bus de session n&apos;est actif.</translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation>Mots de passe et clés</translation>
    </message>
    <message>
        <source>No keyring is available: the passwords and keys you entered are kept for this session only and must be entered again at the next start.</source>
        <translation>Aucun trousseau de clés n&apos;est disponible : les mots de passe et les clés que vous avez saisis ne sont conservés que pour cette session et devront être saisis de nouveau au prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>StatContentWidget</name>
    <message>
        <source>No value</source>
        <translation>Aucune valeur</translation>
    </message>
</context>
<context>
    <name>StatCounterCompData</name>
    <message>
        <source>My collection item count</source>
        <translation>Éléments de ma collection</translation>
    </message>
</context>
<context>
    <name>StatCounterContentWidget</name>
    <message>
        <source>Add counter</source>
        <translation>Ajouter un compteur</translation>
    </message>
    <message>
        <source>Delete counter</source>
        <translation>Supprimer le compteur</translation>
    </message>
    <message>
        <source>Counter parameters</source>
        <translation>Paramètres du compteur</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Descendre</translation>
    </message>
</context>
<context>
    <name>StatCounterLinePropertyDialog</name>
    <message>
        <source>Label</source>
        <translation>Libellé</translation>
    </message>
    <message>
        <source>Customize element counting</source>
        <translation>Personnaliser le comptage des éléments</translation>
    </message>
    <message>
        <source>No sum defined</source>
        <translation>Aucune somme définie</translation>
    </message>
    <message>
        <source>Choose the field to sum up</source>
        <translation>Choisissez le champ à additionner</translation>
    </message>
    <message>
        <source>Stat Counter Settings</source>
        <translation>Réglages du compteur de statistiques</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Choose a field to do counting</source>
        <translation>Choisissez un champ pour le comptage</translation>
    </message>
    <message>
        <source>Compute total sum on : %1</source>
        <translation>Calculer la somme sur : %1</translation>
    </message>
</context>
<context>
    <name>StatCounterPropertyDialog</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Stat counter general settings</source>
        <translation>Réglages généraux du compteur de statistiques</translation>
    </message>
</context>
<context>
    <name>StatCounterTableWidget</name>
    <message>
        <source>sum</source>
        <translation>somme</translation>
    </message>
    <message>
        <source>New counter</source>
        <translation>Nouveau compteur</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this counter ?</source>
        <translation>Voulez-vous vraiment supprimer ce compteur ?</translation>
    </message>
</context>
<context>
    <name>StatEditSumFormulaDialog</name>
    <message>
        <source>Do not calculate total price</source>
        <translation>Ne pas calculer le prix total</translation>
    </message>
</context>
<context>
    <name>StatTableWidget</name>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nb</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Part</translation>
    </message>
</context>
<context>
    <name>TagListDialog</name>
    <message>
        <source>Choosing a picture is not possible: the images library is missing.</source>
        <translation>Impossible de choisir une image : la bibliothèque d&apos;images est absente.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Show counter</source>
        <translation>Afficher le compteur</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
</context>
<context>
    <name>TarviskImportDialog</name>
    <message>
        <source>Tarvisk folder  to import</source>
        <translation>Dossier Tarvisk à importer</translation>
    </message>
    <message>
        <source>%1 records were not imported (no matching thematic/mask)</source>
        <translation>%1 éléments n&apos;ont pas été importés (aucune thématique ni aucun masque correspondant)</translation>
    </message>
    <message>
        <source>An error occur while importing the data.
You can see the errors on error console</source>
        <translation>Une erreur est survenue pendant l&apos;importation des données.
Vous pouvez voir les erreurs dans la console d&apos;erreurs</translation>
    </message>
    <message>
        <source>Choose the folder to import</source>
        <translation>Choisissez le dossier à importer</translation>
    </message>
    <message>
        <source>The chosen folder is not valid to import !
Usualy import tarvisk folder ends with &apos;%1&apos;</source>
        <translation>Le dossier choisi ne peut pas être importé !
D&apos;habitude, un dossier Tarvisk à importer se termine par « %1 »</translation>
    </message>
</context>
<context>
    <name>TarviskTemplate</name>
    <message>
        <source>template_title#book</source>
        <translation>Livres</translation>
    </message>
    <message>
        <source>template_desc#book</source>
        <translation>Romans, essais, albums de bande dessinée ou livres de cuisine : titre, auteur, éditeur, année, ISBN, couverture, résumé et votre propre note.</translation>
    </message>
    <message>
        <source>template_title#comics</source>
        <translation>Bandes dessinées</translation>
    </message>
    <message>
        <source>template_desc#comics</source>
        <translation>Albums et séries : série, tome, scénariste, dessinateur, éditeur, couverture et note.</translation>
    </message>
    <message>
        <source>template_title#video</source>
        <translation>Films</translation>
    </message>
    <message>
        <source>template_desc#video</source>
        <translation>Films et séries sur tout support : titre, réalisateur, année, durée, format, jaquette et synopsis.</translation>
    </message>
    <message>
        <source>template_title#cd</source>
        <translation>Musique</translation>
    </message>
    <message>
        <source>template_desc#cd</source>
        <translation>Albums en CD ou vinyle : artiste, titre, label, année, code-barres, pochette et pistes.</translation>
    </message>
    <message>
        <source>template_title#videogame</source>
        <translation>Jeux vidéo</translation>
    </message>
    <message>
        <source>template_desc#videogame</source>
        <translation>Jeux pour toutes les consoles et tous les ordinateurs : titre, plateforme, éditeur, année, code-barres, jaquette et histoire.</translation>
    </message>
    <message>
        <source>template_title#multimedia</source>
        <translation>Multimédia</translation>
    </message>
    <message>
        <source>template_desc#multimedia</source>
        <translation>Livres, films, musique et jeux dans une seule collection, chaque genre avec son propre masque.</translation>
    </message>
    <message>
        <source>template_title#empty</source>
        <translation>Collection vierge</translation>
    </message>
    <message>
        <source>template_desc#empty</source>
        <translation>Une collection sans masque, à concevoir de zéro.</translation>
    </message>
</context>
<context>
    <name>TarviskTitleBar</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
</context>
<context>
    <name>ThematicsFactory</name>
    <message>
        <source>No thematic</source>
        <translation>Aucune thématique</translation>
    </message>
</context>
<context>
    <name>ThirdPartyImportDialog</name>
    <message>
        <source>File to import</source>
        <translation>Fichier à importer</translation>
    </message>
    <message>
        <source>Import images</source>
        <translation>Importer les images</translation>
    </message>
    <message>
        <source>%1 records were not imported (no matching thematic)</source>
        <translation>%1 éléments n&apos;ont pas été importés (aucune thématique correspondante)</translation>
    </message>
    <message>
        <source>An error occur while importing the data.
You can see the errors on error console</source>
        <translation>Une erreur est survenue pendant l&apos;importation des données.
Vous pouvez voir les erreurs dans la console d&apos;erreurs</translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation>Choisissez le fichier à importer</translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) imported</source>
        <translation>
            <numerusform>%n élément importé</numerusform>
            <numerusform>%n éléments importés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Translator</name>
    <message>
        <source>CSV Export</source>
        <translation>Exportation CSV</translation>
    </message>
    <message>
        <source>Can&apos;t open file for writing, cancel.</source>
        <translation>Impossible d&apos;ouvrir le fichier en écriture : opération annulée.</translation>
    </message>
    <message>
        <source>Can&apos;t write the file, cancel.</source>
        <translation>Impossible d&apos;écrire le fichier : opération annulée.</translation>
    </message>
    <message>
        <source>CSV Import</source>
        <translation>Importation CSV</translation>
    </message>
    <message>
        <source>Can&apos;t open file for reading, cancel.</source>
        <translation>Impossible d&apos;ouvrir le fichier en lecture : opération annulée.</translation>
    </message>
    <message>
        <source>Text CSV (*.csv)</source>
        <translation>Texte CSV (*.csv)</translation>
    </message>
    <message>
        <source>Choose a file for exporting the translations</source>
        <translation>Choisissez un fichier où exporter les traductions</translation>
    </message>
    <message>
        <source>Choose a file for importing the translations</source>
        <translation>Choisissez un fichier d&apos;où importer les traductions</translation>
    </message>
    <message>
        <source>This translation file is not valid.</source>
        <translation>Ce fichier de traduction n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>The imported translation can&apos;t be loaded.</source>
        <translation>La traduction importée ne peut pas être chargée.</translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>Les traductions ont été importées.</translation>
    </message>
    <message>
        <source>No row of the file is a text of the program: nothing was imported.</source>
        <translation>Aucune ligne du fichier n&apos;est un texte du programme : rien n&apos;a été importé.</translation>
    </message>
    <message numerus="yes">
        <source>%n translation(s) do not hold the markers of their source text that the program fills in (a percent sign followed by a number or by n): the interface shows them without those values, or with other ones. The details list them; mend them in the file and import it again.</source>
        <translation>
            <numerusform>%n traduction ne contient pas les marques de son texte source que le programme remplit (un signe pour cent suivi d&apos;un nombre ou de n) : l&apos;interface l&apos;affiche sans ces valeurs, ou avec d&apos;autres. Le détail la cite ; corrigez-la dans le fichier et importez-le à nouveau.</numerusform>
            <numerusform>%n traductions ne contiennent pas les marques de leur texte source que le programme remplit (un signe pour cent suivi d&apos;un nombre ou de n) : l&apos;interface les affiche sans ces valeurs, ou avec d&apos;autres. Le détail les énumère ; corrigez-les dans le fichier et importez-le à nouveau.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransparencySlider</name>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
</context>
<context>
    <name>UIBackupManager</name>
    <message>
        <source>Backup Manager</source>
        <translation>Gestionnaire de sauvegardes</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>this folder %1 is forbidden</source>
        <translation>le dossier %1 est interdit</translation>
    </message>
    <message>
        <source>Please choose a valid folder.</source>
        <translation>Choisissez un dossier valide.</translation>
    </message>
    <message>
        <source>Backup in progress...</source>
        <translation>Sauvegarde en cours...</translation>
    </message>
    <message>
        <source>Restore in progress</source>
        <translation>Restauration en cours</translation>
    </message>
    <message>
        <source>Backup succesfully done.</source>
        <translation>La sauvegarde a réussi.</translation>
    </message>
    <message>
        <source>Backup failed.</source>
        <translation>La sauvegarde a échoué.</translation>
    </message>
    <message>
        <source>Restore succesfully done.</source>
        <translation>La restauration a réussi.</translation>
    </message>
    <message>
        <source>Restore failed.</source>
        <translation>La restauration a échoué.</translation>
    </message>
    <message>
        <source>The archive seem corrupt, maybe it bypass the 2Go file limit.</source>
        <translation>L&apos;archive semble corrompue ; elle dépasse peut-être la limite de 2 Go par fichier.</translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation>Choisissez un dossier à sauvegarder</translation>
    </message>
    <message>
        <source>Choose a file for your backup</source>
        <translation>Choisissez un fichier pour votre sauvegarde</translation>
    </message>
    <message>
        <source>Choose a folder for your backup</source>
        <translation>Choisissez un dossier pour votre sauvegarde</translation>
    </message>
    <message>
        <source>Choose the file to restore</source>
        <translation>Choisissez le fichier à restaurer</translation>
    </message>
    <message>
        <source>Choose the folder to restore</source>
        <translation>Choisissez le dossier à restaurer</translation>
    </message>
    <message>
        <source>Choose a folder to restore your bakup to</source>
        <translation>Choisissez un dossier où restaurer votre sauvegarde</translation>
    </message>
</context>
<context>
    <name>UIExcelImport</name>
    <message>
        <source>excel-import: Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>excel-import: Choose an excel file to open.</source>
        <translation>Choisissez le fichier Excel à ouvrir.</translation>
    </message>
    <message>
        <source>excel-import: Choose the sheet name and row range.</source>
        <translation>Choisissez la feuille et les lignes à importer.</translation>
    </message>
    <message>
        <source>excel-import: Choose a mask and complete the fields mapping.</source>
        <translation>Choisissez un masque et associez les colonnes à ses champs.</translation>
    </message>
    <message>
        <source>excel-import: Your data are being imported...</source>
        <translation>Vos données sont en cours d&apos;importation...</translation>
    </message>
    <message>
        <source>excel-import: You should use Excel 97 files to get the better import.</source>
        <translation>Les classeurs Excel 97 à 2003 (.xls) s&apos;importent le mieux.</translation>
    </message>
    <message>
        <source>excel-import: Sheet</source>
        <translation>Feuille</translation>
    </message>
    <message>
        <source>excel-import: Starting row</source>
        <translation>Première ligne</translation>
    </message>
    <message>
        <source>excel-import: Ending row</source>
        <translation>Dernière ligne</translation>
    </message>
    <message>
        <source>excel-import: Begin</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>excel-import: End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>excel-import: Text codec</source>
        <translation>Encodage du texte</translation>
    </message>
    <message>
        <source>excel-import: The workbook&apos;s texts are read in the encoding the workbook itself declares.</source>
        <translation>Les textes du classeur sont lus dans l&apos;encodage que le classeur déclare, quel que soit celui choisi ici.</translation>
    </message>
    <message>
        <source>excel-import: Mask</source>
        <translation>Masque</translation>
    </message>
    <message>
        <source>excel-import: Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>excel-import: You have to choose a valid Excel file to continue</source>
        <translation>Choisissez un fichier Excel valide pour continuer</translation>
    </message>
    <message>
        <source>excel-import: No sheet in the excel file or unsupported file format.</source>
        <translation>Le fichier Excel n&apos;a pas de feuille, ou son format n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>excel-import: You have to map at least one field to continue.</source>
        <translation>Associez au moins une colonne à un champ pour continuer.</translation>
    </message>
    <message>
        <source>excel-import: The excel import process was successful.</source>
        <translation>L&apos;importation Excel a réussi.</translation>
    </message>
    <message>
        <source>excel-import: The import is processing, abort first before closing the window.</source>
        <translation>L&apos;importation est en cours : interrompez-la avant de fermer la fenêtre.</translation>
    </message>
    <message>
        <source>excel-import: You canceled the import. Press again the &quot;Import&quot; button to restart.</source>
        <translation>Vous avez interrompu l&apos;importation. Appuyez de nouveau sur « Importer » pour la relancer.</translation>
    </message>
    <message>
        <source>excel-import: Can&apos;t open the excel file or select the sheet index.</source>
        <translation>Impossible d&apos;ouvrir le fichier Excel ou de choisir la feuille.</translation>
    </message>
    <message>
        <source>Excel Import Wizard</source>
        <translation>Assistant d&apos;importation Excel</translation>
    </message>
</context>
<context>
    <name>UISettings</name>
    <message>
        <source>Working Path</source>
        <translation>Dossier des collections</translation>
    </message>
    <message>
        <source>Backups Path</source>
        <translation>Dossier des sauvegardes</translation>
    </message>
    <message>
        <source>Image gallery</source>
        <translation>Galerie d&apos;images</translation>
    </message>
    <message>
        <source>Max gallery image size</source>
        <translation>Taille maximale des images de la galerie</translation>
    </message>
    <message>
        <source>Currencies</source>
        <translation>Devises</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Devise par défaut</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Format des dates</translation>
    </message>
    <message>
        <source>Default date format</source>
        <translation>Format de date par défaut</translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>Ask user confirmation before deletion</source>
        <translation>Demander confirmation avant toute suppression</translation>
    </message>
    <message>
        <source>Application language</source>
        <translation>Langue du programme</translation>
    </message>
    <message>
        <source>Application translation</source>
        <translation>Traduction du programme</translation>
    </message>
    <message>
        <source>Export app translation</source>
        <translation>Exporter la traduction du programme</translation>
    </message>
    <message>
        <source>Import app translation</source>
        <translation>Importer la traduction du programme</translation>
    </message>
    <message>
        <source>You can help us to translate the current collection.
Export a translation file.
Translate the messages
Import the file with new messages
Send us the file by email</source>
        <translation>Vous pouvez nous aider à traduire la collection actuelle.
Exportez un fichier de traduction.
Traduisez les messages.
Importez le fichier avec les nouveaux messages.
Envoyez-nous le fichier par courriel.</translation>
    </message>
    <message>
        <source>Collection translation</source>
        <translation>Traduction de la collection</translation>
    </message>
    <message>
        <source>Export coll translation</source>
        <translation>Exporter la traduction de la collection</translation>
    </message>
    <message>
        <source>Import coll translation</source>
        <translation>Importer la traduction de la collection</translation>
    </message>
    <message>
        <source>Search backend configuration</source>
        <translation>Réglage des services de recherche</translation>
    </message>
    <message>
        <source>Use mobile device as a barcode scanner</source>
        <translation>Utiliser un appareil mobile comme lecteur de codes-barres</translation>
    </message>
    <message>
        <source>3. Fill in the fields with information below.</source>
        <translation>3. Remplissez les champs avec les informations ci-dessous.</translation>
    </message>
    <message>
        <source>2. Open this url in your device.</source>
        <translation>2. Ouvrez cette adresse sur votre appareil.</translation>
    </message>
    <message>
        <source>1. Install the free app named &apos;pic2shop&apos; from AppStore.</source>
        <translation>1. Installez l&apos;application gratuite « pic2shop » depuis l&apos;App Store.</translation>
    </message>
    <message>
        <source>4. Open the &quot;download&quot; window in Tarvisk (%1) and activate barcode scanner button</source>
        <translation>4. Ouvrez dans Tarvisk la fenêtre « Import web » (%1) et activez le bouton du lecteur de codes-barres</translation>
    </message>
    <message>
        <source>General scanner settings</source>
        <translation>Réglages généraux du lecteur</translation>
    </message>
    <message>
        <source>Enable sound while scanning</source>
        <translation>Jouer un son pendant la lecture</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Online DB</source>
        <translation>Bases en ligne</translation>
    </message>
    <message>
        <source>Scanning</source>
        <translation>Codes-barres</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; can&apos;t hold your collections: it is not a folder you can write to. Choose another one.</source>
        <translation>Le dossier « %1 » ne peut pas accueillir vos collections : vous ne pouvez pas y écrire. Choisissez-en un autre.</translation>
    </message>
    <message>
        <source>System date format</source>
        <translation>Format de date du système</translation>
    </message>
    <message>
        <source>Preserved image size</source>
        <translation>Taille d&apos;image conservée</translation>
    </message>
    <message>
        <source>Choose a folder for your spaces</source>
        <translation>Choisissez un dossier pour vos collections</translation>
    </message>
    <message>
        <source>Choose a folder for your backups</source>
        <translation>Choisissez un dossier pour vos sauvegardes</translation>
    </message>
    <message>
        <source>The interface will be in the chosen language at the next start.</source>
        <translation>L&apos;interface sera dans la langue choisie au prochain démarrage.</translation>
    </message>
    <message>
        <source>The key lets a device send codes to this installation: show it only to type it in</source>
        <translation>La clé permet à un appareil d&apos;envoyer des codes à cette installation : ne l&apos;affichez que pour la saisir</translation>
    </message>
    <message>
        <source>Show the key</source>
        <translation>Afficher la clé</translation>
    </message>
    <message>
        <source>The mobile scanning service is not configured here.</source>
        <translation>Le service de lecture mobile n&apos;est pas configuré ici.</translation>
    </message>
    <message>
        <source>Hide the key</source>
        <translation>Masquer la clé</translation>
    </message>
    <message>
        <source>Open a collection first.</source>
        <translation>Ouvrez d&apos;abord une collection.</translation>
    </message>
</context>
<context>
    <name>UITarviskBackupManager</name>
    <message>
        <source>Saving backup wizard.</source>
        <translation>Assistant de sauvegarde.</translation>
    </message>
    <message>
        <source>Your collection is under saving in the %1 folder.</source>
        <translation>Votre collection est en cours de sauvegarde dans le dossier %1.</translation>
    </message>
    <message>
        <source>Restoring backup wizard.</source>
        <translation>Assistant de restauration.</translation>
    </message>
    <message>
        <source>Your collection is under restoring from the %1 folder.</source>
        <translation>Votre collection est en cours de restauration depuis le dossier %1.</translation>
    </message>
    <message>
        <source>Removing the replaced collection: %p%</source>
        <translation>Suppression de la collection remplacée : %p %</translation>
    </message>
</context>
<context>
    <name>UITopicChooser</name>
    <message>
        <source>Choose Topic</source>
        <translation>Choisir un sujet</translation>
    </message>
    <message>
        <source>Choose a topic for &lt;b&gt;%1&lt;/b&gt;:</source>
        <translation>Choisissez un sujet pour &lt;b&gt;%1&lt;/b&gt; :</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Choose a topic for %1</source>
        <translation>Choisissez un sujet pour %1</translation>
    </message>
</context>
<context>
    <name>UIUpdate</name>
    <message>
        <source>Update Checker</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>An update is available
Install an update will not cause data losts.</source>
        <translation>Une mise à jour est disponible
L&apos;installer ne fera perdre aucune donnée.</translation>
    </message>
    <message>
        <source>Download homepage link here</source>
        <translation>Lien vers la page de téléchargement</translation>
    </message>
    <message>
        <source>Click here to access the downloads home page.</source>
        <translation>Cliquez ici pour ouvrir la page de téléchargement.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
</context>
<context>
    <name>UiImageImporter</name>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels): a picture may have at most %4 pixels on a side.</source>
        <translation>L&apos;image %1 est trop grande (%2 x %3 pixels) : une image peut mesurer au plus %4 pixels de côté.</translation>
    </message>
    <message>
        <source>The folder %1 for the collection&apos;s pictures can&apos;t be created.</source>
        <translation>Le dossier %1 des images de la collection ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The reduced picture of %1 could not be saved into %2: %3</source>
        <translation>L&apos;image réduite de %1 n&apos;a pas pu être enregistrée dans %2 : %3</translation>
    </message>
    <message>
        <source>The picture %1 could not be read: %2</source>
        <translation>L&apos;image %1 n&apos;a pas pu être lue : %2</translation>
    </message>
    <message>
        <source>The picture %1 could not be copied into %2: %3</source>
        <translation>L&apos;image %1 n&apos;a pas pu être copiée dans %2 : %3</translation>
    </message>
    <message>
        <source>no free file name</source>
        <translation>aucun nom de fichier libre</translation>
    </message>
</context>
<context>
    <name>UndoFramework</name>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>VFSFTP</name>
    <message>
        <source>An error occur while listing: %1.
%2</source>
        <translation>Une erreur est survenue lors du listage : %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while checking resource exists: %1.
%2</source>
        <translation>Une erreur est survenue en vérifiant l&apos;existence de la ressource : %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while putting data to %1.
%2</source>
        <translation>Une erreur est survenue en envoyant des données vers %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while putting file %1.
%2</source>
        <translation>Une erreur est survenue en envoyant le fichier %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while getting data file %1.
%2</source>
        <translation>Une erreur est survenue en récupérant le fichier de données %1.
%2</translation>
    </message>
    <message>
        <source>Resource is empty</source>
        <translation>La ressource est vide</translation>
    </message>
    <message>
        <source>An error occur while removing resource %1.
%2</source>
        <translation>Une erreur est survenue en supprimant la ressource %1.
%2</translation>
    </message>
    <message>
        <source>VFSFTP: createDirectory not yet implemented</source>
        <translation>VFSFTP : la création de dossier n&apos;est pas encore disponible</translation>
    </message>
</context>
<context>
    <name>ViewColumnsEditorWidget</name>
    <message>
        <source>Lists tweaking</source>
        <translation>Réglage des listes</translation>
    </message>
    <message>
        <source>Category sorting</source>
        <translation>Tri par catégories</translation>
    </message>
    <message>
        <source>No sorting categories</source>
        <translation>Aucune catégorie de tri</translation>
    </message>
    <message>
        <source>You must not define the same field in multiple columns</source>
        <translation>Un même champ ne peut pas figurer dans plusieurs colonnes</translation>
    </message>
</context>
<context>
    <name>ViewCustomizationDialog</name>
    <message>
        <source>Customize main view</source>
        <translation>Personnaliser la vue principale</translation>
    </message>
    <message>
        <source>Views tweaking</source>
        <translation>Réglage des vues</translation>
    </message>
    <message>
        <source>Is categorized view</source>
        <translation>Vue par catégories</translation>
    </message>
    <message>
        <source>View n %1</source>
        <translation>Vue n°%1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Category sorting</source>
        <translation>Tri par catégories</translation>
    </message>
    <message>
        <source>You have to set sorting categories in order to have grouped view</source>
        <translation>Vous devez définir des catégories de tri pour obtenir une vue groupée</translation>
    </message>
    <message>
        <source>No sorting categories</source>
        <translation>Aucune catégorie de tri</translation>
    </message>
</context>
<context>
    <name>ViewDisplayData</name>
    <message>
        <source>view_type_coverflow</source>
        <translation>Défilement des pochettes</translation>
    </message>
    <message>
        <source>view_type_thumbnail</source>
        <translation>Vignettes</translation>
    </message>
    <message>
        <source>view_type_table</source>
        <translation>Tableau</translation>
    </message>
</context>
<context>
    <name>ViewStatistics</name>
    <message>
        <source>Add counters</source>
        <translation>Ajouter des compteurs</translation>
    </message>
    <message>
        <source>Add a component that counts records</source>
        <translation>Ajouter un composant qui compte les éléments</translation>
    </message>
    <message>
        <source>Add a distribution</source>
        <translation>Ajouter une répartition</translation>
    </message>
    <message>
        <source>Add a component that shows how the values of a field are spread</source>
        <translation>Ajouter un composant qui montre la répartition des valeurs d&apos;un champ</translation>
    </message>
    <message>
        <source>Counters</source>
        <translation>Compteurs</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Répartition</translation>
    </message>
    <message>
        <source>Do you want to remove this component from the page ?</source>
        <translation>Voulez-vous retirer ce composant de la page ?</translation>
    </message>
</context>
<context>
    <name>VirtualFileSystem</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Invalid Account</source>
        <translation>Compte non valide</translation>
    </message>
    <message>
        <source>Bad Credentials</source>
        <translation>Identifiants incorrects</translation>
    </message>
</context>
<context>
    <name>WKViewInfoWidget</name>
    <message>
        <source>sql_limit_reload</source>
        <translation>Recharger sans limite</translation>
    </message>
    <message>
        <source>sql_limit_close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Reload without limit.</source>
        <translation>Recharger sans limite.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filtre : %1</translation>
    </message>
    <message>
        <source>%1 results found.</source>
        <translation>%1 résultats trouvés.</translation>
    </message>
    <message>
        <source>No results.</source>
        <translation>Aucun résultat.</translation>
    </message>
    <message>
        <source>Your search is limited by the db limit (%1)
you can choose to reload without limit or stay like that.</source>
        <translation>Votre recherche est bornée par la limite de la base (%1)
vous pouvez recharger sans limite ou en rester là.</translation>
    </message>
</context>
<context>
    <name>WebImportWidget</name>
    <message>
        <source>Import an item from Web</source>
        <translation>Importer un élément depuis le web</translation>
    </message>
    <message>
        <source>Import from the web</source>
        <translation>Importer depuis le web</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>The online database to search</source>
        <translation>La base de données en ligne à interroger</translation>
    </message>
    <message>
        <source>The kind of items to look for</source>
        <translation>Le genre d&apos;éléments à rechercher</translation>
    </message>
    <message>
        <source>The country of the service</source>
        <translation>Le pays du service</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Where the words are looked for</source>
        <translation>Où chercher les mots</translation>
    </message>
    <message>
        <source>Title, author, keywords or barcode</source>
        <translation>Titre, auteur, mots-clés ou code-barres</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Stop the search</source>
        <translation>Arrêter la recherche</translation>
    </message>
    <message>
        <source>Receive the codes scanned with the mobile device</source>
        <translation>Recevoir les codes lus avec l&apos;appareil mobile</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Show the results as a list</source>
        <translation>Afficher les résultats en liste</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Show the results as a grid</source>
        <translation>Afficher les résultats en grille</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Items to import</source>
        <translation>Éléments à importer</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Import into</source>
        <translation>Importer dans</translation>
    </message>
    <message>
        <source>Add the chosen results to the items to import</source>
        <translation>Ajouter les résultats choisis aux éléments à importer</translation>
    </message>
    <message>
        <source>Take the chosen items out</source>
        <translation>Retirer les éléments choisis</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>The mobile scanning service is not configured here.</source>
        <translation>Le service de lecture mobile n&apos;est pas configuré ici.</translation>
    </message>
    <message>
        <source>No search service is ready: enable one and fill in its settings on the Online DB page of the settings.</source>
        <translation>Aucun service de recherche n&apos;est prêt : activez-en un et remplissez ses réglages à la page Bases en ligne des préférences.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) wait to be imported. Close the window and leave them?</source>
        <translation>
            <numerusform>%n élément attend d&apos;être importé. Fermer la fenêtre et l&apos;abandonner ?</numerusform>
            <numerusform>%n éléments attendent d&apos;être importés. Fermer la fenêtre et les abandonner ?</numerusform>
        </translation>
    </message>
    <message>
        <source>No search service looks barcodes up here: %1 was not looked up.</source>
        <translation>Aucun service de recherche ne cherche de codes-barres ici : %1 n&apos;a pas été recherché.</translation>
    </message>
    <message numerus="yes">
        <source>%n code(s) waiting: %1</source>
        <translation>
            <numerusform>%n code en attente : %1</numerusform>
            <numerusform>%n codes en attente : %1</numerusform>
        </translation>
    </message>
    <message>
        <source>While this button is on, the codes you scan with your mobile device come here to be looked up.

The device&apos;s application needs the address, the identifier and the key shown on the Scanning page of the settings.</source>
        <translation>Tant que ce bouton est enfoncé, les codes que vous lisez avec votre appareil mobile arrivent ici pour être recherchés.

L&apos;application de l&apos;appareil a besoin de l&apos;adresse, de l&apos;identifiant et de la clé affichés à la page Codes-barres des préférences.</translation>
    </message>
    <message>
        <source>No mask of this collection can hold %1.</source>
        <translation>Aucun masque de cette collection ne peut accueillir %1.</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>Importation...</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Rien n&apos;a été importé.</translation>
    </message>
    <message>
        <source>The items were imported.</source>
        <translation>Les éléments ont été importés.</translation>
    </message>
    <message>
        <source>No search service is ready.</source>
        <translation>Aucun service de recherche n&apos;est prêt.</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>Looking %1 up...</source>
        <translation>Recherche de %1...</translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation>La recherche a été arrêtée.</translation>
    </message>
    <message>
        <source>%1 was found and added to the items to import.</source>
        <translation>%1 a été trouvé et ajouté aux éléments à importer.</translation>
    </message>
    <message>
        <source>Nothing was found for %1.</source>
        <translation>Rien n&apos;a été trouvé pour %1.</translation>
    </message>
    <message numerus="yes">
        <source>%n result(s) for %1: choose the one to import.</source>
        <translation>
            <numerusform>%n résultat pour %1 : choisissez celui à importer.</numerusform>
            <numerusform>%n résultats pour %1 : choisissez celui à importer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n result(s)</source>
        <translation>
            <numerusform>%n résultat</numerusform>
            <numerusform>%n résultats</numerusform>
        </translation>
    </message>
    <message>
        <source>No search service can be used in this installation.</source>
        <translation>Aucun service de recherche ne peut être utilisé dans cette installation.</translation>
    </message>
</context>
<context>
    <name>WebImporter</name>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Fetching the pictures...</source>
        <translation>Récupération des images...</translation>
    </message>
    <message>
        <source>Saving the records...</source>
        <translation>Enregistrement des éléments...</translation>
    </message>
    <message>
        <source>The items can&apos;t be imported: %1</source>
        <translation>Les éléments ne peuvent pas être importés : %1</translation>
    </message>
</context>
<context>
    <name>WebPictureLoader</name>
    <message>
        <source>The picture can&apos;t be fetched.</source>
        <translation>L&apos;image ne peut pas être récupérée.</translation>
    </message>
    <message>
        <source>The picture is larger than %1 MB.</source>
        <translation>L&apos;image dépasse %1 Mo.</translation>
    </message>
    <message>
        <source>The picture can&apos;t be fetched (error %1).</source>
        <translation>L&apos;image ne peut pas être récupérée (erreur %1).</translation>
    </message>
    <message>
        <source>What came is not a picture.</source>
        <translation>Ce qui a été reçu n&apos;est pas une image.</translation>
    </message>
</context>
<context>
    <name>WebPublicationDialog</name>
    <message>
        <source>Publish on web</source>
        <translation>Publier sur le web</translation>
    </message>
    <message>
        <source>Generate HTML elements</source>
        <translation>Générer les éléments HTML</translation>
    </message>
    <message>
        <source>HTML elements generation finished !</source>
        <translation>Génération des éléments HTML terminée !</translation>
    </message>
    <message>
        <source>The Dropbox public address is not set up.</source>
        <translation>L&apos;adresse publique Dropbox n&apos;est pas configurée.</translation>
    </message>
    <message>
        <source>Please set a viewing url in your publication settings.</source>
        <translation>Indiquez une adresse de consultation dans vos réglages de publication.</translation>
    </message>
    <message>
        <source>The preview&apos;s web engine does not run for the system administrator (root).</source>
        <translation>Le moteur web de l&apos;aperçu ne fonctionne pas pour l&apos;administrateur du système (root).</translation>
    </message>
    <message>
        <source>The preview&apos;s web engine needs OpenGL, which this display does not offer.</source>
        <translation>Le moteur web de l&apos;aperçu a besoin d&apos;OpenGL, que cet affichage n&apos;offre pas.</translation>
    </message>
    <message>
        <source>The preview&apos;s web engine stopped (code %1).</source>
        <translation>Le moteur web de l&apos;aperçu s&apos;est arrêté (code %1).</translation>
    </message>
    <message>
        <source>Open the site in the browser</source>
        <translation>Ouvrir le site dans le navigateur</translation>
    </message>
    <message>
        <source>The preview could not show %1.</source>
        <translation>L&apos;aperçu n&apos;a pas pu afficher %1.</translation>
    </message>
    <message>
        <source>The preview&apos;s web engine could not be loaded: %1</source>
        <translation>Le moteur web de l&apos;aperçu n&apos;a pas pu être chargé : %1</translation>
    </message>
    <message>
        <source>The site is in %1.</source>
        <translation>Le site se trouve dans %1.</translation>
    </message>
</context>
<context>
    <name>WebPublicationPropertyDialog</name>
    <message>
        <source>Publishing</source>
        <translation>Publication</translation>
    </message>
    <message>
        <source>Content to publish</source>
        <translation>Contenu à publier</translation>
    </message>
    <message>
        <source>publis_html_fields_tab</source>
        <translation>Champs</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Rebuild all files</source>
        <translation>Reconstruire tous les fichiers</translation>
    </message>
    <message>
        <source>Publication local folder</source>
        <translation>Dossier local de publication</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Publish</source>
        <translation>Publier</translation>
    </message>
    <message>
        <source>visit_web_collection</source>
        <translation>Visiter</translation>
    </message>
</context>
<context>
    <name>WebSynchroList</name>
    <message>
        <source>Can&apos;t create path: %1</source>
        <translation>Impossible de créer le chemin : %1</translation>
    </message>
    <message>
        <source>Can&apos;t write datas</source>
        <translation>Impossible d&apos;écrire les données</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Welcome dialog</source>
        <translation>Fenêtre d&apos;accueil</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The collection software</source>
        <translation>Le logiciel de collection</translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <translation>Créer une nouvelle collection</translation>
    </message>
    <message>
        <source>New collection</source>
        <translation>Nouvelle collection</translation>
    </message>
    <message>
        <source>Open the selected collection</source>
        <translation>Ouvrir la collection sélectionnée</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Delete the selected collection</source>
        <translation>Supprimer la collection sélectionnée</translation>
    </message>
    <message>
        <source>Show at startup</source>
        <translation>Afficher au démarrage</translation>
    </message>
    <message>
        <source>Rename the selected collection</source>
        <translation>Renommer la collection sélectionnée</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this collection?</source>
        <translation>Voulez-vous vraiment supprimer cette collection ?</translation>
    </message>
    <message>
        <source>The collection will be renamed &apos;%1&apos; inside your collections folder and will no longer be visible.</source>
        <translation>La collection sera renommée « %1 » dans votre dossier des collections et ne sera plus visible.</translation>
    </message>
    <message>
        <source>Can&apos;t delete the collection.</source>
        <translation>Impossible de supprimer la collection.</translation>
    </message>
    <message>
        <source>The collection folder can&apos;t be renamed.</source>
        <translation>Le dossier de la collection ne peut pas être renommé.</translation>
    </message>
    <message>
        <source>Can&apos;t rename the collection.</source>
        <translation>Impossible de renommer la collection.</translation>
    </message>
</context>
<context>
    <name>WelcomeWidgetDelegate</name>
    <message>
        <source>Created on : %1</source>
        <translation>Créée le : %1</translation>
    </message>
</context>
<context>
    <name>WidgetExportHtmlSettings</name>
    <message>
        <source>Html publication description text</source>
        <translation>Choisissez, pour chaque masque, les champs d&apos;un élément affichés dans la liste publiée et sur sa propre page.</translation>
    </message>
    <message>
        <source>General HTML fields</source>
        <translation>Champs HTML généraux</translation>
    </message>
    <message>
        <source>Detailed HTML fields</source>
        <translation>Champs HTML détaillés</translation>
    </message>
    <message>
        <source>Nb fields</source>
        <translation>Nombre de champs</translation>
    </message>
    <message>
        <source>Publish attached files</source>
        <translation>Publier les fichiers joints</translation>
    </message>
    <message>
        <source>Publish attached images</source>
        <translation>Publier les images jointes</translation>
    </message>
</context>
<context>
    <name>WidgetExportHtmlTemplateTab</name>
    <message>
        <source>Customize HTML design</source>
        <translation>Personnaliser l&apos;apparence HTML</translation>
    </message>
    <message>
        <source>If you have some HTML /css experience, you can customize HTML design by:

1- Choose a new empty folder where your HTML template will be created</source>
        <translation>Si vous avez quelques notions de HTML et de CSS, vous pouvez personnaliser l&apos;apparence HTML :

1- Choisissez un nouveau dossier vide où votre modèle HTML sera créé</translation>
    </message>
    <message>
        <source>2- Click on button &quot;%1&quot; to copy current default HTML template in this folder</source>
        <translation>2- Cliquez sur le bouton « %1 » pour copier le modèle HTML par défaut dans ce dossier</translation>
    </message>
    <message>
        <source>Copy default HTML template</source>
        <translation>Copier le modèle HTML par défaut</translation>
    </message>
    <message>
        <source>3- Modify files in the folder to create your personalized design</source>
        <translation>3- Modifiez les fichiers du dossier pour créer votre propre apparence</translation>
    </message>
    <message>
        <source>Open template folder</source>
        <translation>Ouvrir le dossier du modèle</translation>
    </message>
    <message>
        <source>Confirm you want to replace existing templates files ?</source>
        <translation>Voulez-vous vraiment remplacer les fichiers du modèle existant ?</translation>
    </message>
</context>
<context>
    <name>WidgetExportPublicationTab</name>
    <message>
        <source>Check Mobileme information</source>
        <translation>Vérifier les informations MobileMe</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <source>Dropbox identifier</source>
        <translation>Identifiant Dropbox</translation>
    </message>
    <message>
        <source>(used by visit button)</source>
        <translation>(utilisé par le bouton Visiter)</translation>
    </message>
    <message>
        <source>Don&apos;t know how to get your dropbox id? click here.</source>
        <translation>Vous ne savez pas comment obtenir votre identifiant Dropbox ? Cliquez ici.</translation>
    </message>
    <message>
        <source>Use dropbox</source>
        <translation>Utiliser Dropbox</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation>Mode passif</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Ftp folder</source>
        <translation>Dossier FTP</translation>
    </message>
    <message>
        <source>Viewing url</source>
        <translation>Adresse de consultation</translation>
    </message>
    <message>
        <source>Sub folder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <source>(No technical support is given concerning this publication plugin)</source>
        <translation>(Aucune assistance technique n&apos;est fournie pour ce module de publication)</translation>
    </message>
    <message>
        <source>Local publication</source>
        <translation>Publication locale</translation>
    </message>
    <message>
        <source>Ftp publication</source>
        <translation>Publication FTP</translation>
    </message>
    <message>
        <source>You have Dropbox storage installed in your system.
Do you want use it to synchronize your collection on the web ?</source>
        <translation>Dropbox est installé sur votre système.
Voulez-vous l&apos;utiliser pour synchroniser votre collection sur le web ?</translation>
    </message>
    <message>
        <source>You can use Dropbox storage to synchronize your collection on the web ?</source>
        <translation>Vous pouvez utiliser Dropbox pour synchroniser votre collection sur le web.</translation>
    </message>
    <message>
        <source>Install dropbox</source>
        <translation>Installer Dropbox</translation>
    </message>
    <message>
        <source>The Dropbox installation page is not set up.</source>
        <translation>La page d&apos;installation de Dropbox n&apos;est pas configurée.</translation>
    </message>
    <message>
        <source>Choose a destination folder</source>
        <translation>Choisissez un dossier de destination</translation>
    </message>
    <message>
        <source>The folder names may not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Les noms de dossier ne peuvent pas être « . » ou « .. ».</translation>
    </message>
    <message>
        <source>You have to use a subfolder when using Dropbox</source>
        <translation>Vous devez utiliser un sous-dossier avec Dropbox</translation>
    </message>
    <message>
        <source>You have to use a subfolder when publishing into a folder</source>
        <translation>Vous devez utiliser un sous-dossier pour publier dans un dossier</translation>
    </message>
    <message>
        <source>Ftp Settings is not valid !</source>
        <translation>Les réglages FTP ne sont pas valides !</translation>
    </message>
    <message>
        <source>None: the site goes to the folder below</source>
        <translation>Aucun : le site va dans le dossier ci-dessous</translation>
    </message>
</context>
<context>
    <name>WysiModuleTabItem</name>
    <message>
        <source>Remove a tab</source>
        <translation>Retirer un onglet</translation>
    </message>
    <message>
        <source>Move a tab</source>
        <translation>Déplacer un onglet</translation>
    </message>
    <message>
        <source>Add a tab</source>
        <translation>Ajouter un onglet</translation>
    </message>
    <message>
        <source>Color zone properties</source>
        <translation>Propriétés de la zone de couleur</translation>
    </message>
</context>
<context>
    <name>WysiwygGeometryCommand</name>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Redimensionner</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Centrer horizontalement</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>Align middle</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Aligner en bas</translation>
    </message>
</context>
<context>
    <name>WysiwygHandleItem</name>
    <message>
        <source>%1 °</source>
        <translation>%1 °</translation>
    </message>
</context>
<context>
    <name>WysiwygRemoveCommand</name>
    <message>
        <source>Remove &apos;%1&apos; !</source>
        <translation>Retirer « %1 » !</translation>
    </message>
</context>
<context>
    <name>WysiwygScene</name>
    <message>
        <source>Unselect</source>
        <translation>Désélectionner</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Set to Back Zindex</source>
        <translation>Mettre à l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Set to Front Zindex</source>
        <translation>Mettre au premier plan</translation>
    </message>
    <message>
        <source>backward Zindex</source>
        <translation>Reculer d&apos;un plan</translation>
    </message>
    <message>
        <source>forward Zindex</source>
        <translation>Avancer d&apos;un plan</translation>
    </message>
    <message>
        <source>Align objects</source>
        <translation>Aligner les objets</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Centrer horizontalement</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>Align middle</source>
        <translation>Centrer verticalement</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>Cut (%1) elements</source>
        <translation>Couper (%1) éléments</translation>
    </message>
    <message>
        <source>%1 doesn&apos;t exists !</source>
        <translation>%1 n&apos;existe pas !</translation>
    </message>
    <message>
        <source>add New element</source>
        <translation>ajouter un nouvel élément</translation>
    </message>
    <message>
        <source>%1 elements (%2)</source>
        <translation>%1 éléments (%2)</translation>
    </message>
</context>
<context>
    <name>WysiwygUndoHistoryDialogClass</name>
    <message>
        <source>Undo Redo history</source>
        <translation>Historique des annulations</translation>
    </message>
</context>
<context>
    <name>XmlExportDialog</name>
    <message>
        <source>Filters to export</source>
        <translation>Filtres à exporter</translation>
    </message>
    <message>
        <source>Output type</source>
        <translation>Type de sortie</translation>
    </message>
    <message>
        <source>Export type</source>
        <translation>Type d&apos;exportation</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Exporter les images</translation>
    </message>
    <message>
        <source>Export attachments</source>
        <translation>Exporter les fichiers joints</translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Choose a folder to export your data</source>
        <translation>Choisissez un dossier où exporter vos données</translation>
    </message>
    <message>
        <source>The directory &apos;%1&apos; is not empty, do you want to continue?</source>
        <translation>Le dossier « %1 » n&apos;est pas vide : voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>All the contents in the directory will be deleted if you click on &apos;Yes&apos;.
Choose &apos;No&apos; to cancel.</source>
        <translation>Tout le contenu du dossier sera supprimé si vous cliquez sur « Oui ».
Choisissez « Non » pour annuler.</translation>
    </message>
    <message>
        <source>Export finished succefully</source>
        <translation>L&apos;exportation a réussi</translation>
    </message>
    <message>
        <source>Error occured during Export</source>
        <translation>Une erreur est survenue pendant l&apos;exportation</translation>
    </message>
</context>
<context>
    <name>XmlObjectMapping</name>
    <message>
        <source>Invalid element name: %1</source>
        <translation>Nom d&apos;élément non valide : %1</translation>
    </message>
    <message>
        <source>The record nests its records deeper than the %1 levels a document may hold.</source>
        <translation>L&apos;élément imbrique ses éléments plus profondément que les %1 niveaux qu&apos;un document peut contenir.</translation>
    </message>
    <message>
        <source>The document holds a character that XML does not allow on line %1.</source>
        <translation>Le document contient un caractère que XML n&apos;autorise pas à la ligne %1.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds a character that XML does not allow on line %2.</source>
        <translation>Le fichier « %1 » contient un caractère que XML n&apos;autorise pas à la ligne %2.</translation>
    </message>
    <message>
        <source>The document nests its elements deeper than %1 levels.</source>
        <translation>Le document imbrique ses éléments sur plus de %1 niveaux.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; nests its elements deeper than %2 levels.</source>
        <translation>Le fichier « %1 » imbrique ses éléments sur plus de %2 niveaux.</translation>
    </message>
    <message>
        <source>No root element node or nodeName mismatch</source>
        <translation>Aucun élément racine, ou son nom ne correspond pas</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds bytes that are not valid %2.</source>
        <translation>Le fichier « %1 » contient des octets non valides en %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds bytes that are not valid %2 on line %3.</source>
        <translation>Le fichier « %1 » contient des octets non valides en %2 à la ligne %3.</translation>
    </message>
    <message>
        <source>The file doesn&apos;t exists.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Can&apos;t build the XML document: %1</source>
        <translation>Impossible de construire le document XML : %1</translation>
    </message>
    <message>
        <source>Can&apos;t create path: %1</source>
        <translation>Impossible de créer le chemin : %1</translation>
    </message>
    <message>
        <source>Can&apos;t write datas</source>
        <translation>Impossible d&apos;écrire les données</translation>
    </message>
</context>
<context>
    <name>XmlTextCheck</name>
    <message>
        <source>entity declarations are not allowed</source>
        <translation>les déclarations d&apos;entités ne sont pas acceptées</translation>
    </message>
    <message>
        <source>the entity &apos;%1&apos; is not one XML predefines</source>
        <translation>l&apos;entité &apos;%1&apos; n&apos;est pas une entité prédéfinie par XML</translation>
    </message>
    <message>
        <source>The document declares an entity on line %1.</source>
        <translation>Le document déclare une entité à la ligne %1.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; declares an entity on line %2.</source>
        <translation>Le fichier &apos;%1&apos; déclare une entité à la ligne %2.</translation>
    </message>
    <message>
        <source>The document refers to the entity &apos;%1&apos; on line %2, which is not one XML predefines.</source>
        <translation>Le document fait référence à l&apos;entité &apos;%1&apos; à la ligne %2, qui n&apos;est pas une entité prédéfinie par XML.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; refers to the entity &apos;%2&apos; on line %3, which is not one XML predefines.</source>
        <translation>Le fichier &apos;%1&apos; fait référence à l&apos;entité &apos;%2&apos; à la ligne %3, qui n&apos;est pas une entité prédéfinie par XML.</translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is not one the program knows</source>
        <translation>l&apos;encodage « %1 » n&apos;est pas un de ceux que le programme connaît</translation>
    </message>
    <message>
        <source>a zero byte among the first bytes, and no byte-order mark to tell the encoding</source>
        <translation>un octet nul parmi les premiers octets, et aucune marque d&apos;ordre des octets pour dire l&apos;encodage</translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is declared where the first bytes are in another</source>
        <translation>l&apos;encodage « %1 » est déclaré alors que les premiers octets sont dans un autre</translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is named where not every XML reader looks for it</source>
        <translation>l&apos;encodage « %1 » est nommé là où tous les lecteurs XML ne le cherchent pas</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is written in the encoding &apos;%2&apos;, which the program doesn&apos;t know.</source>
        <translation>Le fichier « %1 » est écrit dans l&apos;encodage « %2 », que le programme ne connaît pas.</translation>
    </message>
    <message>
        <source>The document is written in the encoding &apos;%1&apos;, which the program doesn&apos;t know.</source>
        <translation>Le document est écrit dans l&apos;encodage « %1 », que le programme ne connaît pas.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has a zero byte among its first bytes, and no byte-order mark to tell its encoding.</source>
        <translation>Le fichier « %1 » a un octet nul parmi ses premiers octets, et aucune marque d&apos;ordre des octets pour dire son encodage.</translation>
    </message>
    <message>
        <source>The document has a zero byte among its first bytes, and no byte-order mark to tell its encoding.</source>
        <translation>Le document a un octet nul parmi ses premiers octets, et aucune marque d&apos;ordre des octets pour dire son encodage.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; declares the encoding &apos;%2&apos;, but its first bytes are written in another.</source>
        <translation>Le fichier « %1 » déclare l&apos;encodage « %2 », mais ses premiers octets sont écrits dans un autre.</translation>
    </message>
    <message>
        <source>The document declares the encoding &apos;%1&apos;, but its first bytes are written in another.</source>
        <translation>Le document déclare l&apos;encodage « %1 », mais ses premiers octets sont écrits dans un autre.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; names the encoding &apos;%2&apos; where not every XML reader looks for it: in a declaration past its first 1024 bytes, or in an instruction that is no declaration.</source>
        <translation>Le fichier « %1 » nomme l&apos;encodage « %2 » là où tous les lecteurs XML ne le cherchent pas : dans une déclaration au-delà de ses 1024 premiers octets, ou dans une instruction qui n&apos;est pas une déclaration.</translation>
    </message>
    <message>
        <source>The document names the encoding &apos;%1&apos; where not every XML reader looks for it: in a declaration past its first 1024 bytes, or in an instruction that is no declaration.</source>
        <translation>Le document nomme l&apos;encodage « %1 » là où tous les lecteurs XML ne le cherchent pas : dans une déclaration au-delà de ses 1024 premiers octets, ou dans une instruction qui n&apos;est pas une déclaration.</translation>
    </message>
</context>
<context>
    <name>color_frameClass</name>
    <message>
        <source>tooltip_make_transparency</source>
        <translation>Retirer la couleur : entièrement transparent</translation>
    </message>
    <message>
        <source>make_transparency</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>tooltip_grab_color</source>
        <translation>Prendre une couleur à l&apos;écran</translation>
    </message>
</context>
<context>
    <name>inspect_backgroundClass</name>
    <message>
        <source>Background</source>
        <translation>Fond</translation>
    </message>
    <message>
        <source>Color(s)</source>
        <translation>Couleur(s)</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Coin</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Ombre portée</translation>
    </message>
</context>
<context>
    <name>inspect_field_checkClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
</context>
<context>
    <name>inspect_field_cotationClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>Obligatoire</translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation>Devise par défaut</translation>
    </message>
    <message>
        <source>Historic</source>
        <translation>Historique</translation>
    </message>
</context>
<context>
    <name>inspect_field_dateClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
    <message>
        <source>Date format</source>
        <translation>Format de date</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>Obligatoire</translation>
    </message>
</context>
<context>
    <name>inspect_field_eanClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>Obligatoire</translation>
    </message>
</context>
<context>
    <name>inspect_field_imageClass</name>
    <message>
        <source>Image size limit</source>
        <translation>Taille maximale de l&apos;image</translation>
    </message>
</context>
<context>
    <name>inspect_field_loanClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
</context>
<context>
    <name>inspect_field_numberClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
    <message>
        <source>Number precision</source>
        <translation>Précision du nombre</translation>
    </message>
    <message>
        <source>Formating (eg %1 €)</source>
        <translation>Format (p. ex. %1 €)</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>Obligatoire</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Valeur par défaut</translation>
    </message>
</context>
<context>
    <name>inspect_field_rankClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
</context>
<context>
    <name>inspect_field_stringClass</name>
    <message>
        <source>Field title</source>
        <translation>Titre du champ</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation>Obligatoire</translation>
    </message>
    <message>
        <source>Auto completion</source>
        <translation>Complétion automatique</translation>
    </message>
    <message>
        <source>Default text</source>
        <translation>Texte par défaut</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>Type de texte</translation>
    </message>
    <message>
        <source>Activate interview</source>
        <translation>Activer la saisie guidée</translation>
    </message>
</context>
<context>
    <name>inspect_geometryClass</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>W:</source>
        <translation>L :</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>H :</translation>
    </message>
    <message>
        <source>Keep proportion</source>
        <translation>Conserver les proportions</translation>
    </message>
    <message>
        <source>Field DB code</source>
        <translation>Code du champ dans la base</translation>
    </message>
</context>
<context>
    <name>inspect_tab_item_generalClass</name>
    <message>
        <source>Tab title</source>
        <translation>Titre de l&apos;onglet</translation>
    </message>
    <message>
        <source>Tab type</source>
        <translation>Type d&apos;onglet</translation>
    </message>
    <message>
        <source>Associated field</source>
        <translation>Champ associé</translation>
    </message>
</context>
</TS>
