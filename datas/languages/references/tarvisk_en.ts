<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalogue your books, films, music,
games and any other collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each collection keeps its records,
pictures and layouts in a folder
of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvisk, a program to catalogue collections.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software, built with Qt and SQLite.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AbstractSearchDriver</name>
    <message>
        <source>genre_undefined</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply is larger than %1 MiB and was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent the request on to %1, which is not followed: redirects stay on the server asked and never leave https.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected the request more than %1 times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reply was cut off before its end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered %1 %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionPanelView</name>
    <message>
        <source>The panel properties dialog is not part of this program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit gui element &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove gui element &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add gui element &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit panel properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default filter name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default folder name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stat Element already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every simple-list number is in use: remove a list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default list name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The panel cannot be edited here: its changes could not be undone.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionSearchItem</name>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionToolBar</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish on web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize main view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Web</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AmazonPropertiesEditorWidget</name>
    <message>
        <source>AWS Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SecretKey</source>
        <translation>Secret key</translation>
    </message>
    <message>
        <source>AccountId</source>
        <translation>Account ID</translation>
    </message>
    <message>
        <source>If you have no AWS account, you can create one freely by clicking here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppVersionManager</name>
    <message>
        <source>The update check is not configured in this installation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t contact update server !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The versions could not be compared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You own the last version of the application!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server&apos;s version list is larger than %1 MiB and was not read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ApplicationSettings</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; could not be read, so the default settings are used. The file stays as it is until a setting is changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring is available: the passwords and keys of the search drivers that the settings file held in clear are kept for this session only. They leave the file when the settings are saved and must be entered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window geometries could not be saved to &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BDGestPropertiesEditorWidget</name>
    <message>
        <source>Bedetheque Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have no iBede registration, you can buy one by clicking here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose type of soft using &apos;bedetheque&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BDGestSearchDriver</name>
    <message>
        <source>Serie Filter</source>
        <translation>Series filter</translation>
    </message>
    <message>
        <source>Edition Filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>The target %1 already exists, do you want to overwrite it ?</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a language...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>source_language</source>
        <translation>Source language</translation>
    </message>
    <message>
        <source>target_language</source>
        <translation>Target language</translation>
    </message>
    <message>
        <source>Choose a language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BwPrintPreviewWindow</name>
    <message>
        <source>toolBar</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>CSVTranslator</name>
    <message>
        <source>CSV Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucessfully export the translations.</source>
        <translation>Successfully exported the translations.</translation>
    </message>
    <message>
        <source>%1 exported words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>Successfully imported the translations.</translation>
    </message>
    <message>
        <source>%1 imported texts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardCollectionToolbar</name>
    <message>
        <source>Previous item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip face</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardCollectionWidget</name>
    <message>
        <source>The record can&apos;t be read; it may have been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save changes ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record could not be stored:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size of the attached files could not be stored:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategorySortingData</name>
    <message>
        <source>Format date per month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format date per year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format date per day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CategorySortingDialog</name>
    <message>
        <source>You can  customize columns sortings...</source>
        <translation>You can customize the columns&apos; sorting...</translation>
    </message>
    <message>
        <source>Custom sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used in grouped view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ascendant default order</source>
        <translation>Ascending default order</translation>
    </message>
    <message>
        <source>Grouped view use first sorting field, you can customize format of this value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollPrintingAnalyzer</name>
    <message>
        <source>No collection is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer cannot be painted on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionPrinter</name>
    <message>
        <source>You have to select a list to print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list cannot be printed:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionSpace</name>
    <message>
        <source>The database file %1 can&apos;t be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is not a database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file %1 is incomplete: it may have been cut short while it was copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of a collection folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 holds no collection (it has no interface.xml).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection file %1 can&apos;t be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; had no database file: it opens empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout of the collection &apos;%1&apos; was repaired while it was read:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database settings asked for %1 simple-list columns where the simple lists need %2: they now ask for %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved filter &quot;%1&quot; names the table &quot;%2&quot;, which the collection does not have: it reads nothing from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved filter &quot;%1&quot; names the field &quot;%2&quot;, which is no column of &quot;%3&quot;: it reads nothing from there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; of &quot;%2&quot; lies outside the collection folder: it is not shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring is available: the FTP password of the collection &apos;%1&apos;, which its files kept in clear, has left them and is kept for this session only. Please enter it again in the publication settings at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 is a link to a file outside the folder %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: its settings and window state were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database file of the collection &apos;%1&apos; was empty: it opens without records. If it held records, restore a backup of the collection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CollectionWidget</name>
    <message>
        <source>Remove records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explore group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate records with an another mask</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorCtrlFrame</name>
    <message>
        <source>Press a key to select a Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorGrabbingWidget</name>
    <message>
        <source>Press a key to select a Color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommonFieldWidget</name>
    <message>
        <source>%1 opens only on a record card.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConditionDBLineWidget</name>
    <message>
        <source>Remove condition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmRemoveImageDialog</name>
    <message>
        <source>Are you sure you want to delete this media ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not display anymore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CotationHistoricDialog</name>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBAtomicCondition</name>
    <message>
        <source>Lended late</source>
        <translation>Lent, overdue</translation>
    </message>
    <message>
        <source>Lended</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>Not lended</source>
        <translation>Not lent</translation>
    </message>
    <message>
        <source>CONTAINS</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>STARTS_WITH</source>
        <translation>starts with</translation>
    </message>
    <message>
        <source>ENDS_WITH</source>
        <translation>ends with</translation>
    </message>
    <message>
        <source>EXACT_MATCH</source>
        <translation>is exactly</translation>
    </message>
    <message>
        <source>EQUALS</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>SUPERIOR</source>
        <translation>is greater than</translation>
    </message>
    <message>
        <source>INFERIOR</source>
        <translation>is less than</translation>
    </message>
    <message>
        <source>SUPERIOR_EQUALS</source>
        <translation>is greater than or equal to</translation>
    </message>
    <message>
        <source>INFERIOR_EQUALS</source>
        <translation>is less than or equal to</translation>
    </message>
    <message>
        <source>IS_CHECKED</source>
        <translation>is checked</translation>
    </message>
    <message>
        <source>IS_UNCHECKED</source>
        <translation>is not checked</translation>
    </message>
    <message>
        <source>NO_EXACT_MATCH</source>
        <translation>is not exactly</translation>
    </message>
</context>
<context>
    <name>DBFactory</name>
    <message>
        <source>No collection folder is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>can&apos;t open database = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of %1 can&apos;t be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database can&apos;t be shared between threads (journal mode &quot;%1&quot;); is its folder read-only?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trigger &quot;%1&quot; on the table &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>view &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; holds objects that the program did not make; they are kept and not used:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; holds objects that the program did not make:
%2

Triggers run at every change of a record and can change or delete records. Remove the triggers and open the collection? (No leaves the collection closed and its database as it is.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects of another program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; was not opened: its database holds triggers that the program did not make.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The triggers could not be removed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The query thread could not open the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection database is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This thread has no connection to the collection database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record %1 of %2 is stored already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record has no table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The structure of the database can&apos;t be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database it makes is damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection &apos;%1&apos; is in use by another program, which keeps its database locked. Close it there, then open the collection again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 is damaged (%2). The file %3 beside it does not make it whole (%4). Both are left as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; beside the database of the collection &apos;%2&apos; does not belong to it (%3). It was not applied to the database and is kept as &quot;%4&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 is damaged (%2): nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; is damaged: nothing was saved into it. Restore a backup of the collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: nothing can be saved into it any more, neither records nor the collection&apos;s settings.

Close the collection now? A folder that was moved or renamed can be opened again from its new place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database of the collection &apos;%1&apos; is damaged (%2). Nothing more will be saved into it: close the collection and restore a backup (&quot;Restore backup&quot; in the File menu).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 beside the database can&apos;t be checked (%2): it is left as it is, and the collection is not opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the collection &apos;%1&apos; (%2) was moved or deleted while it was open: its records can no longer be read from there. Close the collection; a folder that was moved can be opened again from its new place.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBFilteringWidget</name>
    <message>
        <source>Add condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One condition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBOpeningCheck</name>
    <message>
        <source>its pages are of %1 bytes, the database&apos;s of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it would cut the database from %1 pages to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 can&apos;t be set aside: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>page %1 is in two places</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of its %2 pages are neither in use nor free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database can&apos;t be copied into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its transactions do not carry the salt of its header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its header does not match its checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its header is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rolling it back would lengthen the database from %1 pages to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rolling it back would empty the database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it would change %1 pages of a database in WAL mode, whose own journal holds only its first page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rolling it back would cut the database from %1 pages to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its first page is another database&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database it makes is damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal %1 could not be rolled back into the database: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBSqlUtil</name>
    <message>
        <source>A name can&apos;t be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds the capital &apos;%2&apos;: names are used exactly as they are written, in lower case.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds &apos;%2&apos;: a name may hold only letters, digits and &apos;_&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is too long: a name may take up to %2 bytes (an accented letter takes 2, some letters 3 or 4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;sqlite_&apos;, which SQLite keeps for its own tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for its own tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for the indexes of its tables.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds &apos;%2&apos;, which the program keeps for the indexes of its simple lists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; ends with &apos;%2&apos;, which the program keeps for the copy it makes while it rebuilds a table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;id&apos; is the column the program keeps for the record&apos;s own number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; begins with &apos;%2&apos;, which the program keeps for the columns it adds itself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DBTableChooserDialog</name>
    <message>
        <source>Choose all collection masks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose masks used in your filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to choose a object type</source>
        <translation>You have to choose an object type</translation>
    </message>
</context>
<context>
    <name>DBUndoCommand</name>
    <message>
        <source>Create %1 item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written to the collection database:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update %1 item(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some pictures could not be put back:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pictures it replaces can&apos;t be kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseSynchronizerDialog</name>
    <message>
        <source>Database synchronization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Structure of your collection has been modified
DB Reorganization in progress
This can take several minutes
Don&apos;t stop application before process has finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored structure of the database could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; holds %2 records, but no mask of the collection uses it any more.
Remove the table and its records for good?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In the table &quot;%1&quot;, %n column(s) that no field of the masks uses any more hold values: %2.
They are kept. Remove them and their values for good?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The structure of the collection could not be brought up to date; the database keeps its former structure.
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugWidget</name>
    <message>
        <source>Debug View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug view visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file name for saving the log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailledView</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DirectoryChooserDialog</name>
    <message>
        <source>Please choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backup name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DynComponentWidget</name>
    <message>
        <source>Component settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this component</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExcelFieldMappingDelegate</name>
    <message>
        <source>excel-import: Select a field...</source>
        <translation>Select a field...</translation>
    </message>
    <message>
        <source>excel-import: Select a separator...</source>
        <translation>Select a separator...</translation>
    </message>
</context>
<context>
    <name>ExcelFieldMappingModel</name>
    <message>
        <source>excel-import: Column Preview</source>
        <translation>Column Preview</translation>
    </message>
    <message>
        <source>excel-import: Mask Field</source>
        <translation>Mask Field</translation>
    </message>
</context>
<context>
    <name>ExcelModel</name>
    <message>
        <source>The workbook could not be read: its reader broke on it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook could not be read: it is no Excel 97-2003 (.xls) workbook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook could not be read: FreeXL refuses it (error %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook could not be read: its sheets claim %L1 cells, more than the %L2 that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook could not be read: FreeXL read %1 of its %2 sheets, one of them holds what it cannot read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The workbook could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldCotationWidget</name>
    <message>
        <source>The value history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldDateWidget</name>
    <message>
        <source>Date isn&apos;t valid !
format=%1
You can change date format in application settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldImageWidget</name>
    <message>
        <source>The file %1 is not a readable image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm you want to remove image?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The full-screen viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FieldTabWidget</name>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image in fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media gallery opens only on a record card.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSystemUtil</name>
    <message>
        <source>Go</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>Ko</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>octets</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>The disk is full: nothing more can be written into the folder %1. Free some space on that disk, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 cannot be written: check that it exists and that you may write into it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirstMaskDialog</name>
    <message>
        <source>Create a first mask in your collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have just create a new collection
This collection no contain any mask
Type a mask name, a default mask will be created, you can customize it in advanced menu</source>
        <translation>You have just created a new collection
This collection does not contain any mask yet
Type a mask name: a default mask will be created, which you can customize in the advanced menu</translation>
    </message>
    <message>
        <source>Use a existing template</source>
        <translation>Use an existing template</translation>
    </message>
    <message>
        <source>Mask name must contains at least %1 characters</source>
        <translation>Mask name must contain at least %1 characters</translation>
    </message>
    <message>
        <source>The mask name &quot;%1&quot; is kept for the program&apos;s own tables; choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A mask named &quot;%1&quot; exists already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The template mask %1 can&apos;t be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask can&apos;t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blank mask</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expendable</source>
        <translation>Expandable</translation>
    </message>
</context>
<context>
    <name>FtpCommander</name>
    <message>
        <source>Operation timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Credentials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote path holds a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file name in the remote path &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server name &quot;%1&quot; is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active mode over an encrypted connection needs libcurl 8.1 or later: choose passive mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown FTP work %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_AddElementCommand</name>
    <message>
        <source>Add gui element %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_MoveElementCommand</name>
    <message>
        <source>Move gui element</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_RemoveElementCommand</name>
    <message>
        <source>Remove gui element %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_UpdateElementCommand</name>
    <message>
        <source>Update gui element %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_actionCustomView</name>
    <message>
        <source>Stat view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_actionFilter</name>
    <message>
        <source>Intelligent list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest items added on collection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_activeItemContainer</name>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_layoutCheck</name>
    <message>
        <source>its class is unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is neither a panel nor a panel item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a panel item cannot stand among panels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a panel cannot stand among panel items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder cannot hold a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; of %2 &quot;%3&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a list entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The entry of class &quot;%1&quot; (gui_id &quot;%2&quot;) in %3 was left out: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gui_id &quot;%1&quot; stood twice in the layout: one %2 now has the gui_id &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The simple list &quot;%1&quot; was left out: its number %2 is not one from 0 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GUI_tagList</name>
    <message>
        <source>Simple list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralDesignerPropertiesDialog</name>
    <message>
        <source>Général</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Collection General Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has maximum nb of sql result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save changes ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenericItemDialog</name>
    <message>
        <source>Settings of &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenericMaskWidget</name>
    <message>
        <source>Multiple record edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These records cannot be read and are left out:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GenericPropertiesEditorWidget</name>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have no account, you can create one freely by clicking here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to configure.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupedViewFullWidget</name>
    <message>
        <source>Group : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 element(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuiProxy</name>
    <message>
        <source>Designer locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The designer mode is currently locked so you cannot edit lists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can unlock the designer by clicking the %1 icon in the toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The web import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate records</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) could not be duplicated:
%1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Duplicating records with another mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selection?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove items from list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 opens only from the main window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The web publication dialog is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search wrapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The manual could not be compiled. The diagnostic output tells why.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlCollectionBuilder</name>
    <message>
        <source>The folder %1 is not empty and holds no site made here: choose an empty folder or a sub folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlCollectionPublisher</name>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This publication target cannot be uploaded to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to publish !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to %1 is not encrypted: the password and the files cross the network in clear.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file of the site</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted by user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML publication finished !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlFilterBuilder</name>
    <message>
        <source>No collection database is open.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlFilterBuilderContext</name>
    <message>
        <source>You have to customize html pub in mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a hidden file: it is left out of the site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name of %1 holds a character a site file name cannot have: it is left out of the site.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageGallerySliderWidget</name>
    <message>
        <source>The file &apos;%1&apos; does no longer exists.</source>
        <translation>The file &apos;%1&apos; no longer exists.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; may be a program or a script: opening it may run it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has changed since its alias was made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open it anyway ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No images in gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files in gallery</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImagePickerDialog</name>
    <message>
        <source>Choose an image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pictures of this library come with the program: use them freely in your collections, but do not hand them on apart from it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose an external image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic images library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A picture from disk goes into the open collection, and none is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of the open collection was moved or deleted: the picture was not added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InspectorField_cotation</name>
    <message>
        <source>Default currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No historic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historic One time per year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historic One time per month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historic One time per day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historic Everytime</source>
        <translation>Historic every time</translation>
    </message>
</context>
<context>
    <name>InspectorField_image</name>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original size image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InspectorField_string</name>
    <message>
        <source>Normal text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multivalued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Predefined values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InspectorTabItemGeneral</name>
    <message>
        <source>tab_type_text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>tab_type_gallery</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>tab_type_files</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>IntelligentListDialog</name>
    <message>
        <source>Choosing a picture is not possible: the images library is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ItemsRenderer</name>
    <message>
        <source>Lended late</source>
        <translation>Lent, overdue</translation>
    </message>
    <message>
        <source>Lended</source>
        <translation>Lent</translation>
    </message>
</context>
<context>
    <name>LoadingWidget</name>
    <message>
        <source>Loading: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoanDialog</name>
    <message>
        <source>Borrowed by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark the element as returned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark elements as returned</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoanItemWidget</name>
    <message>
        <source>Item lended by %1 the %2
Due date %3</source>
        <translation>Item lent to %1 on %2
Due date %3</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced customization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show undo history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo redo history dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from another application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from excel file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Works on the records selected in the view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes back the last change of records or of the panel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes again the last change taken back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to view of retrieved items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check app changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Tarvisk Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open the collection &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application will terminate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock the designer mode to use this command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: its retrieved items show in its views.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: these settings are its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import an item from Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: backups are made of the open one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder for your backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the collection folder to restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder you choose is not a valid collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valid collection folder must contains a &apos;%1&apos; file.</source>
        <translation>A valid collection folder must contain a &apos;%1&apos; file.</translation>
    </message>
    <message>
        <source>The backup cannot lie inside the collection it replaces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore your collection?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current collection will be totally deleted and replaced by the restored one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: its saved filters are exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: its records are imported into it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No reader of another application&apos;s export fills the thematics of this collection&apos;s masks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New search drivers are available and require configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You should back up your work regularly.
Do a backup now ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This copy of Tarvisk was built without the address of a secure (https) web site.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: its web site is published.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download page of the new version is not on the update server, so it is not opened:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: the masks are its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first: the main view is its own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindowStatusBar</name>
    <message>
        <source>%1 element(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 element(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sorted by</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskGeneralPropertiesDialog</name>
    <message>
        <source>vous permet de choisir l&apos;information à afficher en bas des illustrations de vos éléments (en vue miniatures et coverflow, non groupé).</source>
        <translation>lets you choose the information shown under the pictures of your items (in the thumbnail and cover flow views, not grouped).</translation>
    </message>
    <message>
        <source>Permet d&apos;appliquer un tri par défaut sur la ou les listes utilisant cette fiche. Choisissez jusqu&apos;à trois critères, classés par ordre d&apos;importance.</source>
        <translation>Applies a default sorting to the lists that use this form. Choose up to three criteria, in order of importance.</translation>
    </message>
    <message numerus="yes">
        <source>Mask(s) &apos;%1&apos; are already associated with this thematic</source>
        <translation>
            <numerusform>Mask &apos;%1&apos; is already associated with this thematic</numerusform>
            <numerusform>Masks &apos;%1&apos; are already associated with this thematic</numerusform>
        </translation>
    </message>
    <message>
        <source>Layout and colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size of the mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>label Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glossy effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thematic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If your input form is linked to one of the suggested themes, select the associated theme. If there is no corresponding theme, leave this parameter blank. The theme will, for example, allow items added via this form to be linked to an on-line database (to facilitate the retrieval of data).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to change thematic
This can affect import/export and online database info retrieving</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutData</name>
    <message>
        <source>The mask file &apos;%1&apos; has a name that can&apos;t name a table: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds the completion source &apos;%2&apos;, which is not a table and a column name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds the field code &apos;%2&apos;, which can&apos;t name a column: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; holds a field without a field code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask file &apos;%1&apos; can&apos;t be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask name &apos;%1&apos; can&apos;t name a table: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last modification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attached files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutFactory</name>
    <message>
        <source>The files &apos;%1&apos; and &apos;%2&apos; hold the same mask &apos;%3&apos;; &apos;%4&apos; is used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutFieldCheckData</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutItemWidget</name>
    <message>
        <source>Value is mandatory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutLoanItemData</name>
    <message>
        <source>Click here to loan this item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return the</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borrower</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan end</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutTabItemData</name>
    <message>
        <source>Tab element</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutWysiwygTabWidget</name>
    <message>
        <source>Add a new page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskLayoutWysiwygWidget</name>
    <message>
        <source>Créer un nouveau champs</source>
        <translation>Create a new field</translation>
    </message>
    <message>
        <source>Vous ne pouvez pas effacer l&apos;onglet, celui ci contient des elements</source>
        <translation>This page can&apos;t be closed: it holds elements.</translation>
    </message>
    <message>
        <source>Mask fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a tab field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a loan field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a number field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an image field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a date field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a checkbox field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a rank field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a string field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a cotation field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a color zone element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate the current Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an EAN field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename the current Mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop the selected field on the form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down the selected field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up the selected field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the selected field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others actions...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm you want to remove %1 field(s) ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; holds the field code &quot;%2&quot;, which can&apos;t name a column: the mask can&apos;t be edited here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; puts these items on pages beyond page %2: %3. They are on no page now: the fields wait in the list to be placed again, the other items are left out when the mask is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do want to save change in current mask ?</source>
        <translation>Do you want to save the changes to the current mask?</translation>
    </message>
    <message>
        <source>the collection&apos;s mask folder can&apos;t be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; can&apos;t be saved: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A mask named &quot;%1&quot; exists already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do want to remove current mask ?</source>
        <translation>Do you want to remove the current mask?</translation>
    </message>
    <message>
        <source>The mask &quot;%1&quot; can&apos;t be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation impossible !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskRecordConversionDialog</name>
    <message>
        <source>Duplicate records with another masks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can duplicate current selection changing used mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original mask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mask after duplication</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MediaGalleryWidget</name>
    <message>
        <source>Add a media in the gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a media alias in the gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View image fullscreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This record has no media folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media folder %1 lies outside the collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media folder %1 leads out of the collection through %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The media folder %1 cannot be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files could not be added to the gallery:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a media of this record.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MobileBarcodeScanner</name>
    <message>
        <source>The mobile scanning service answered with the error %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mobile scanning service can&apos;t be reached.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MobileMeInfoWidget</name>
    <message>
        <source>iDisk Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy more mobileme space...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retreiving your .Mac informations</source>
        <translation>Retrieving your .Mac information</translation>
    </message>
    <message>
        <source>Used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Days Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This .MobileMe account seem to not have iDisk capability.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occur while trying to get your .MobileMe informations :
%1</source>
        <translation>An error occurred while trying to get your .MobileMe information:
%1</translation>
    </message>
</context>
<context>
    <name>MultilineEditContentWidget</name>
    <message>
        <source>New value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double Click here to add an item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultilineEditWidget</name>
    <message>
        <source>Add a new item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up the current item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down the current item</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultipleEditWidget</name>
    <message>
        <source>Warning: Records have differents contents for this field.</source>
        <translation>Warning: Records have different contents for this field.</translation>
    </message>
</context>
<context>
    <name>NewCollectionManager</name>
    <message>
        <source>Can&apos;t create the collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection folder can&apos;t be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your permissions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create collection &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error while creating &apos;%1&apos;, check that the collections folder is writable for you.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewCollectionNameDialog</name>
    <message>
        <source>Choose a name for your collection.
The collection name should be at least %1 characters long and not contains characteres $ and ~.</source>
        <translation>Choose a name for your collection.
The collection name should be at least %1 character(s) long and must not contain the characters $ and ~.</translation>
    </message>
    <message>
        <source>Collection Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name contains &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name starts with a dot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name contains a control character.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name is too long: %1 bytes, a folder name holds %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name already exists in the spaces folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is the name of a file in the spaces folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewCollectionTemplateDialog</name>
    <message>
        <source>new-collection: define own collection title</source>
        <translation>Define your own collection</translation>
    </message>
    <message>
        <source>new-collection: define own collection description</source>
        <translation>Start from a blank collection: give it a name, then design its first mask, the form of its records, to fit what you collect.</translation>
    </message>
    <message>
        <source>Collection template choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define a new collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection Name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewMaskDialog</name>
    <message>
        <source>Mask name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use a existing template</source>
        <translation>Use an existing template</translation>
    </message>
    <message>
        <source>Mask name must contains at least %1 characters</source>
        <translation>Mask name must contain at least %1 characters</translation>
    </message>
    <message>
        <source>Name already exists !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewMaskFieldDialog</name>
    <message>
        <source>DB Field code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field have to contains at least %1 characters</source>
        <translation>Field has to contain at least %1 characters</translation>
    </message>
    <message>
        <source>Field code can&apos;t contain &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field code can&apos;t be &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field code already exists !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewTabDialog</name>
    <message>
        <source>choose_tab_type</source>
        <translation>Choose the type of the tab</translation>
    </message>
</context>
<context>
    <name>PanelPropertiesDialog</name>
    <message>
        <source>Edit panel properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background color gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected item color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected item text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bg number box color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text number box color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PickerGradientWidget</name>
    <message>
        <source>Has gradient</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintSetupDialog</name>
    <message>
        <source>Print setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can customize the rendering of the content to print.
Feel free to add or remove fields so it fit your needs.</source>
        <translation>You can customize the rendering of the content to print.
Feel free to add or remove fields so it fits your needs.</translation>
    </message>
    <message>
        <source>Print thumbnails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QColorDialog</name>
    <message>
        <source>Select color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom colors</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Can&apos;t copy %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t replace %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create the folder of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t remove %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No collection database is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supported Images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t get application settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help system will not be available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write into %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write the files of %1 to disk: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QUndoStack</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QZBarWidget</name>
    <message>
        <source>Barcode scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the barcode to the camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No camera was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtCopyDialog</name>
    <message>
        <source>Copying...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100% of %1 (Done)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 dirs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% of %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/s ( %2 remaining )</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtOtherDialog</name>
    <message>
        <source>File Already Exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination file already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtOverwriteDialog</name>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RepartitionDiagramPropertyDialog</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can precise date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stat Diagram Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchDriverCountryEditorWidget</name>
    <message>
        <source>Countries order and state</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchDriverPropertiesEditorDialog</name>
    <message>
        <source>Search driver settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchDriverPropertiesWidget</name>
    <message>
        <source>No web import plugin compliant with this collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all Web import plugin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchWidgetModel</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SecretStore</name>
    <message>
        <source>No session bus is running.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords and keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring is available: the passwords and keys you entered are kept for this session only and must be entered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatContentWidget</name>
    <message>
        <source>No value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatCounterCompData</name>
    <message>
        <source>My collection item count</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatCounterContentWidget</name>
    <message>
        <source>Add counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatCounterLinePropertyDialog</name>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize element counting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sum defined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the field to sum up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stat Counter Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a field to do counting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compute total sum on : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatCounterPropertyDialog</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stat counter general settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatCounterTableWidget</name>
    <message>
        <source>sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this counter ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatEditSumFormulaDialog</name>
    <message>
        <source>Do not calculate total price</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatTableWidget</name>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagListDialog</name>
    <message>
        <source>Choosing a picture is not possible: the images library is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show counter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TarviskImportDialog</name>
    <message>
        <source>Tarvisk folder  to import</source>
        <translation>Tarvisk folder to import</translation>
    </message>
    <message>
        <source>%1 records were not imported (no matching thematic/mask)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occur while importing the data.
You can see the errors on error console</source>
        <translation>An error occurred while importing the data.
You can see the errors in the error console</translation>
    </message>
    <message>
        <source>Choose the folder to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chosen folder is not valid to import !
Usualy import tarvisk folder ends with &apos;%1&apos;</source>
        <translation>The chosen folder is not valid to import !
Usually a Tarvisk folder to import ends with &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>TarviskTemplate</name>
    <message>
        <source>template_title#book</source>
        <translation>Books</translation>
    </message>
    <message>
        <source>template_desc#book</source>
        <translation>Novels, essays, comics albums or cookbooks: title, author, publisher, year, ISBN, cover, summary and your own rating.</translation>
    </message>
    <message>
        <source>template_title#comics</source>
        <translation>Comics</translation>
    </message>
    <message>
        <source>template_desc#comics</source>
        <translation>Albums and series: series, volume, writer, artist, publisher, cover and rating.</translation>
    </message>
    <message>
        <source>template_title#video</source>
        <translation>Films</translation>
    </message>
    <message>
        <source>template_desc#video</source>
        <translation>Films and series on any medium: title, director, year, length, format, cover and synopsis.</translation>
    </message>
    <message>
        <source>template_title#cd</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>template_desc#cd</source>
        <translation>Albums on CD or vinyl: artist, title, label, year, barcode, cover and tracks.</translation>
    </message>
    <message>
        <source>template_title#videogame</source>
        <translation>Video games</translation>
    </message>
    <message>
        <source>template_desc#videogame</source>
        <translation>Games for every console and computer: title, platform, publisher, year, barcode, cover and story.</translation>
    </message>
    <message>
        <source>template_title#multimedia</source>
        <translation>Multimedia</translation>
    </message>
    <message>
        <source>template_desc#multimedia</source>
        <translation>Books, films, music and games in one collection, each kind with a mask of its own.</translation>
    </message>
    <message>
        <source>template_title#empty</source>
        <translation>Blank collection</translation>
    </message>
    <message>
        <source>template_desc#empty</source>
        <translation>A collection without masks, to design from scratch.</translation>
    </message>
</context>
<context>
    <name>TarviskTitleBar</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThematicsFactory</name>
    <message>
        <source>No thematic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThirdPartyImportDialog</name>
    <message>
        <source>File to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 records were not imported (no matching thematic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occur while importing the data.
You can see the errors on error console</source>
        <translation>An error occurred while importing the data.
You can see the errors in the error console</translation>
    </message>
    <message>
        <source>Choose the file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n record(s) imported</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Translator</name>
    <message>
        <source>CSV Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open file for writing, cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write the file, cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t open file for reading, cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file for exporting the translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file for importing the translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This translation file is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The imported translation can&apos;t be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>Successfully imported the translations.</translation>
    </message>
    <message>
        <source>No row of the file is a text of the program: nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n translation(s) do not hold the markers of their source text that the program fills in (a percent sign followed by a number or by n): the interface shows them without those values, or with other ones. The details list them; mend them in the file and import it again.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TransparencySlider</name>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UIBackupManager</name>
    <message>
        <source>Backup Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this folder %1 is forbidden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose a valid folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore in progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup succesfully done.</source>
        <translation>Backup successfully done.</translation>
    </message>
    <message>
        <source>Backup failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore succesfully done.</source>
        <translation>Restore successfully done.</translation>
    </message>
    <message>
        <source>Restore failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive seem corrupt, maybe it bypass the 2Go file limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a file for your backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder for your backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file to restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the folder to restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to restore your bakup to</source>
        <translation>Choose a folder to restore your backup to</translation>
    </message>
</context>
<context>
    <name>UIExcelImport</name>
    <message>
        <source>excel-import: Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>excel-import: Choose an excel file to open.</source>
        <translation>Choose an excel file to open.</translation>
    </message>
    <message>
        <source>excel-import: Choose the sheet name and row range.</source>
        <translation>Choose the sheet name and row range.</translation>
    </message>
    <message>
        <source>excel-import: Choose a mask and complete the fields mapping.</source>
        <translation>Choose a mask and complete the fields mapping.</translation>
    </message>
    <message>
        <source>excel-import: Your data are being imported...</source>
        <translation>Your data are being imported...</translation>
    </message>
    <message>
        <source>excel-import: You should use Excel 97 files to get the better import.</source>
        <translation>Excel 97 to 2003 workbooks (.xls) import best.</translation>
    </message>
    <message>
        <source>excel-import: Sheet</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>excel-import: Starting row</source>
        <translation>Starting row</translation>
    </message>
    <message>
        <source>excel-import: Ending row</source>
        <translation>Ending row</translation>
    </message>
    <message>
        <source>excel-import: Begin</source>
        <translation>Begin</translation>
    </message>
    <message>
        <source>excel-import: End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>excel-import: Text codec</source>
        <translation>Text codec</translation>
    </message>
    <message>
        <source>excel-import: The workbook&apos;s texts are read in the encoding the workbook itself declares.</source>
        <translation>The workbook&apos;s texts are read in the encoding the workbook itself declares, whatever codec is chosen here.</translation>
    </message>
    <message>
        <source>excel-import: Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>excel-import: Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>excel-import: You have to choose a valid Excel file to continue</source>
        <translation>You have to choose a valid Excel file to continue</translation>
    </message>
    <message>
        <source>excel-import: No sheet in the excel file or unsupported file format.</source>
        <translation>No sheet in the excel file or unsupported file format.</translation>
    </message>
    <message>
        <source>excel-import: You have to map at least one field to continue.</source>
        <translation>You have to map at least one field to continue.</translation>
    </message>
    <message>
        <source>excel-import: The excel import process was successful.</source>
        <translation>The excel import process was successful.</translation>
    </message>
    <message>
        <source>excel-import: The import is processing, abort first before closing the window.</source>
        <translation>The import is processing, abort first before closing the window.</translation>
    </message>
    <message>
        <source>excel-import: You canceled the import. Press again the &quot;Import&quot; button to restart.</source>
        <translation>You canceled the import. Press again the &quot;Import&quot; button to restart.</translation>
    </message>
    <message>
        <source>excel-import: Can&apos;t open the excel file or select the sheet index.</source>
        <translation>Can&apos;t open the excel file or select the sheet index.</translation>
    </message>
    <message>
        <source>Excel Import Wizard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UISettings</name>
    <message>
        <source>Working Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image gallery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max gallery image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask user confirmation before deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export app translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import app translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can help us to translate the current collection.
Export a translation file.
Translate the messages
Import the file with new messages
Send us the file by email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collection translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export coll translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import coll translation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search backend configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use mobile device as a barcode scanner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Fill in the fields with information below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Open this url in your device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Install the free app named &apos;pic2shop&apos; from AppStore.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4. Open the &quot;download&quot; window in Tarvisk (%1) and activate barcode scanner button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General scanner settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable sound while scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online DB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; can&apos;t hold your collections: it is not a folder you can write to. Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preserved image size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder for your spaces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder for your backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The interface will be in the chosen language at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key lets a device send codes to this installation: show it only to type it in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mobile scanning service is not configured here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a collection first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UITarviskBackupManager</name>
    <message>
        <source>Saving backup wizard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your collection is under saving in the %1 folder.</source>
        <translation>Your collection is being saved in the %1 folder.</translation>
    </message>
    <message>
        <source>Restoring backup wizard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your collection is under restoring from the %1 folder.</source>
        <translation>Your collection is being restored from the %1 folder.</translation>
    </message>
    <message>
        <source>Removing the replaced collection: %p%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UITopicChooser</name>
    <message>
        <source>Choose Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a topic for &lt;b&gt;%1&lt;/b&gt;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a topic for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UIUpdate</name>
    <message>
        <source>Update Checker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An update is available
Install an update will not cause data losts.</source>
        <translation>An update is available
Installing an update will not cause any data loss.</translation>
    </message>
    <message>
        <source>Download homepage link here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click here to access the downloads home page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UiImageImporter</name>
    <message>
        <source>The picture %1 is too large (%2 x %3 pixels): a picture may have at most %4 pixels on a side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 for the collection&apos;s pictures can&apos;t be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reduced picture of %1 could not be saved into %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture %1 could not be copied into %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no free file name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoFramework</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VFSFTP</name>
    <message>
        <source>An error occur while listing: %1.
%2</source>
        <translation>An error occurred while listing: %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while checking resource exists: %1.
%2</source>
        <translation>An error occurred while checking that the resource exists: %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while putting data to %1.
%2</source>
        <translation>An error occurred while putting data to %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while putting file %1.
%2</source>
        <translation>An error occurred while putting the file %1.
%2</translation>
    </message>
    <message>
        <source>An error occur while getting data file %1.
%2</source>
        <translation>An error occurred while getting the data file %1.
%2</translation>
    </message>
    <message>
        <source>Resource is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occur while removing resource %1.
%2</source>
        <translation>An error occurred while removing the resource %1.
%2</translation>
    </message>
    <message>
        <source>VFSFTP: createDirectory not yet implemented</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewColumnsEditorWidget</name>
    <message>
        <source>Lists tweaking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must not define the same field in multiple columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sorting categories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewCustomizationDialog</name>
    <message>
        <source>View n %1</source>
        <translation>View %1</translation>
    </message>
    <message>
        <source>Views tweaking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is categorized view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sorting categories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize main view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to set sorting categories in order to have grouped view</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewDisplayData</name>
    <message>
        <source>view_type_coverflow</source>
        <translation>Cover flow</translation>
    </message>
    <message>
        <source>view_type_thumbnail</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>view_type_table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>ViewStatistics</name>
    <message>
        <source>Add counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a component that counts records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a component that shows how the values of a field are spread</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to remove this component from the page ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VirtualFileSystem</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad Credentials</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WKViewInfoWidget</name>
    <message>
        <source>sql_limit_reload</source>
        <translation>Reload without limit</translation>
    </message>
    <message>
        <source>sql_limit_close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Reload without limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 results found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your search is limited by the db limit (%1)
you can choose to reload without limit or stay like that.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebImportWidget</name>
    <message>
        <source>Import an item from Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from the web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online database to search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kind of items to look for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The country of the service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where the words are looked for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title, author, keywords or barcode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop the search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive the codes scanned with the mobile device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the results as a list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the results as a grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the chosen results to the items to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take the chosen items out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mobile scanning service is not configured here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No search service is ready: enable one and fill in its settings on the Online DB page of the settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) wait to be imported. Close the window and leave them?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No search service looks barcodes up here: %1 was not looked up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n code(s) waiting: %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>While this button is on, the codes you scan with your mobile device come here to be looked up.

The device&apos;s application needs the address, the identifier and the key shown on the Scanning page of the settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mask of this collection can hold %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items were imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No search service is ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking %1 up...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was found and added to the items to import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was found for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n result(s) for %1: choose the one to import.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n result(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>No search service can be used in this installation.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebImporter</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the pictures...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving the records...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The items can&apos;t be imported: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPictureLoader</name>
    <message>
        <source>The picture can&apos;t be fetched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is larger than %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture can&apos;t be fetched (error %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What came is not a picture.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPublicationDialog</name>
    <message>
        <source>Publish on web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate HTML elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML elements generation finished !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Dropbox public address is not set up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please set a viewing url in your publication settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview&apos;s web engine does not run for the system administrator (root).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview&apos;s web engine needs OpenGL, which this display does not offer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview&apos;s web engine stopped (code %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the site in the browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview could not show %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview&apos;s web engine could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The site is in %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPublicationPropertyDialog</name>
    <message>
        <source>publis_html_fields_tab</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>visit_web_collection</source>
        <translation>Visit</translation>
    </message>
    <message>
        <source>Publishing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content to publish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild all files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publication local folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebSynchroList</name>
    <message>
        <source>Can&apos;t create path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write datas</source>
        <translation>Can&apos;t write data</translation>
    </message>
</context>
<context>
    <name>WelcomeWidget</name>
    <message>
        <source>Welcome dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection software</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the selected collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename the selected collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this collection?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection will be renamed &apos;%1&apos; inside your collections folder and will no longer be visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete the collection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The collection folder can&apos;t be renamed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t rename the collection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeWidgetDelegate</name>
    <message>
        <source>Created on : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetExportHtmlSettings</name>
    <message>
        <source>Html publication description text</source>
        <translation>Choose, for each mask, the fields of a record shown in the published list and on its own page.</translation>
    </message>
    <message>
        <source>General HTML fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detailed HTML fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nb fields</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish attached files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Publish attached images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetExportHtmlTemplateTab</name>
    <message>
        <source>Customize HTML design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have some HTML /css experience, you can customize HTML design by:

1- Choose a new empty folder where your HTML template will be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2- Click on button &quot;%1&quot; to copy current default HTML template in this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy default HTML template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3- Modify files in the folder to create your personalized design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open template folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm you want to replace existing templates files ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetExportPublicationTab</name>
    <message>
        <source>Check Mobileme information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropbox identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(used by visit button)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t know how to get your dropbox id? click here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use dropbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passive mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ftp folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing url</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(No technical support is given concerning this publication plugin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local publication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ftp publication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have Dropbox storage installed in your system.
Do you want use it to synchronize your collection on the web ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can use Dropbox storage to synchronize your collection on the web ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install dropbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Dropbox installation page is not set up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a destination folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder names may not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to use a subfolder when using Dropbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have to use a subfolder when publishing into a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ftp Settings is not valid !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None: the site goes to the folder below</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiModuleTabItem</name>
    <message>
        <source>Remove a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color zone properties</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiwygGeometryCommand</name>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiwygHandleItem</name>
    <message>
        <source>%1 °</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiwygRemoveCommand</name>
    <message>
        <source>Remove &apos;%1&apos; !</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiwygScene</name>
    <message>
        <source>Unselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to Back Zindex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to Front Zindex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>backward Zindex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward Zindex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut (%1) elements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 doesn&apos;t exists !</source>
        <translation>%1 doesn&apos;t exist !</translation>
    </message>
    <message>
        <source>add New element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 elements (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WysiwygUndoHistoryDialogClass</name>
    <message>
        <source>Undo Redo history</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XmlExportDialog</name>
    <message>
        <source>Filters to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export attachments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder to export your data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The directory &apos;%1&apos; is not empty, do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All the contents in the directory will be deleted if you click on &apos;Yes&apos;.
Choose &apos;No&apos; to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export finished succefully</source>
        <translation>Export finished successfully</translation>
    </message>
    <message>
        <source>Error occured during Export</source>
        <translation>Error occurred during export</translation>
    </message>
</context>
<context>
    <name>XmlObjectMapping</name>
    <message>
        <source>Invalid element name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record nests its records deeper than the %1 levels a document may hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document holds a character that XML does not allow on line %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds a character that XML does not allow on line %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document nests its elements deeper than %1 levels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; nests its elements deeper than %2 levels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No root element node or nodeName mismatch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds bytes that are not valid %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; holds bytes that are not valid %2 on line %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file doesn&apos;t exists.</source>
        <translation>The file doesn&apos;t exist.</translation>
    </message>
    <message>
        <source>Can&apos;t build the XML document: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t create path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t write datas</source>
        <translation>Can&apos;t write data</translation>
    </message>
</context>
<context>
    <name>XmlTextCheck</name>
    <message>
        <source>entity declarations are not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entity &apos;%1&apos; is not one XML predefines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document declares an entity on line %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; declares an entity on line %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document refers to the entity &apos;%1&apos; on line %2, which is not one XML predefines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; refers to the entity &apos;%2&apos; on line %3, which is not one XML predefines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is not one the program knows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a zero byte among the first bytes, and no byte-order mark to tell the encoding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is declared where the first bytes are in another</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encoding &apos;%1&apos; is named where not every XML reader looks for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is written in the encoding &apos;%2&apos;, which the program doesn&apos;t know.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document is written in the encoding &apos;%1&apos;, which the program doesn&apos;t know.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; has a zero byte among its first bytes, and no byte-order mark to tell its encoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document has a zero byte among its first bytes, and no byte-order mark to tell its encoding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; declares the encoding &apos;%2&apos;, but its first bytes are written in another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document declares the encoding &apos;%1&apos;, but its first bytes are written in another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; names the encoding &apos;%2&apos; where not every XML reader looks for it: in a declaration past its first 1024 bytes, or in an instruction that is no declaration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document names the encoding &apos;%1&apos; where not every XML reader looks for it: in a declaration past its first 1024 bytes, or in an instruction that is no declaration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>color_frameClass</name>
    <message>
        <source>tooltip_make_transparency</source>
        <translation>Remove the colour: fully transparent</translation>
    </message>
    <message>
        <source>make_transparency</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>tooltip_grab_color</source>
        <translation>Pick a colour on the screen</translation>
    </message>
</context>
<context>
    <name>inspect_backgroundClass</name>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_checkClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_cotationClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default currency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_dateClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_eanClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_imageClass</name>
    <message>
        <source>Image size limit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_loanClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_numberClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formating (eg %1 €)</source>
        <translation>Formatting (e.g. %1 €)</translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_rankClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_field_stringClass</name>
    <message>
        <source>Field title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mandatory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto completion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate interview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_geometryClass</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep proportion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field DB code</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>inspect_tab_item_generalClass</name>
    <message>
        <source>Tab title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Associated field</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
