<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TarviskTemplate</name>
    <message><source>template_title#book</source><translation>Books</translation></message>
    <message><source>template_desc#book</source><translation>Novels, essays, comics albums or cookbooks: title, author, publisher, year, ISBN, cover, summary and your own rating.</translation></message>
    <message><source>template_title#comics</source><translation>Comics</translation></message>
    <message><source>template_desc#comics</source><translation>Albums and series: series, volume, writer, artist, publisher, cover and rating.</translation></message>
    <message><source>template_title#video</source><translation>Films</translation></message>
    <message><source>template_desc#video</source><translation>Films and series on any medium: title, director, year, length, format, cover and synopsis.</translation></message>
    <message><source>template_title#cd</source><translation>Music</translation></message>
    <message><source>template_desc#cd</source><translation>Albums on CD or vinyl: artist, title, label, year, barcode, cover and tracks.</translation></message>
    <message><source>template_title#videogame</source><translation>Video games</translation></message>
    <message><source>template_desc#videogame</source><translation>Games for every console and computer: title, platform, publisher, year, barcode, cover and story.</translation></message>
    <message><source>template_title#multimedia</source><translation>Multimedia</translation></message>
    <message><source>template_desc#multimedia</source><translation>Books, films, music and games in one collection, each kind with a mask of its own.</translation></message>
    <message><source>template_title#empty</source><translation>Blank collection</translation></message>
    <message><source>template_desc#empty</source><translation>A collection without masks, to design from scratch.</translation></message>
</context>
<context>
    <name>NewCollectionTemplateDialog</name>
    <message><source>new-collection: define own collection title</source><translation>Define your own collection</translation></message>
    <message><source>new-collection: define own collection description</source><translation>Start from a blank collection: give it a name, then design its first mask, the form of its records, to fit what you collect.</translation></message>
</context>
<context>
    <name>ViewDisplayData</name>
    <message><source>view_type_coverflow</source><translation>Cover flow</translation></message>
    <message><source>view_type_thumbnail</source><translation>Thumbnails</translation></message>
    <message><source>view_type_table</source><translation>Table</translation></message>
</context>
<context>
    <name>WKViewInfoWidget</name>
    <message><source>sql_limit_reload</source><translation>Reload without limit</translation></message>
    <message><source>sql_limit_close</source><translation>Close</translation></message>
</context>
<context>
    <name>InspectorTabItemGeneral</name>
    <message><source>tab_type_text</source><translation>Text</translation></message>
    <message><source>tab_type_gallery</source><translation>Pictures</translation></message>
    <message><source>tab_type_files</source><translation>Files</translation></message>
</context>
<context>
    <name>NewTabDialog</name>
    <message><source>choose_tab_type</source><translation>Choose the type of the tab</translation></message>
</context>
<context>
    <name>ViewCustomizationDialog</name>
    <message><source>View n %1</source><translation>View %1</translation></message>
</context>
<context>
    <name>GeneralDesignerPropertiesDialog</name>
    <message><source>Général</source><translation>General</translation></message>
</context>
<context>
    <name>MaskLayoutWysiwygWidget</name>
    <message><source>Créer un nouveau champs</source><translation>Create a new field</translation></message>
    <message><source>Vous ne pouvez pas effacer l'onglet, celui ci contient des elements</source><translation>This page can't be closed: it holds elements.</translation></message>
</context>
<context>
    <name>MaskGeneralPropertiesDialog</name>
    <message><source>vous permet de choisir l'information à afficher en bas des illustrations de vos éléments (en vue miniatures et coverflow, non groupé).</source><translation>lets you choose the information shown under the pictures of your items (in the thumbnail and cover flow views, not grouped).</translation></message>
    <message><source>Permet d'appliquer un tri par défaut sur la ou les listes utilisant cette fiche. Choisissez jusqu'à trois critères, classés par ordre d'importance.</source><translation>Applies a default sorting to the lists that use this form. Choose up to three criteria, in order of importance.</translation></message>
    <message numerus="yes"><source>Mask(s) '%1' are already associated with this thematic</source><translation><numerusform>Mask '%1' is already associated with this thematic</numerusform><numerusform>Masks '%1' are already associated with this thematic</numerusform></translation></message>
</context>
<context>
    <name>AbstractSearchDriver</name>
    <message><source>genre_undefined</source><translation>Undefined</translation></message>
</context>
<context>
    <name>UIExcelImport</name>
    <message><source>excel-import: Import</source><translation>Import</translation></message>
    <message><source>excel-import: Choose an excel file to open.</source><translation>Choose an excel file to open.</translation></message>
    <message><source>excel-import: Choose the sheet name and row range.</source><translation>Choose the sheet name and row range.</translation></message>
    <message><source>excel-import: Choose a mask and complete the fields mapping.</source><translation>Choose a mask and complete the fields mapping.</translation></message>
    <message><source>excel-import: Your data are being imported...</source><translation>Your data are being imported...</translation></message>
    <message><source>excel-import: You should use Excel 97 files to get the better import.</source><translation>Excel 97 to 2003 workbooks (.xls) import best.</translation></message>
    <message><source>excel-import: Sheet</source><translation>Sheet</translation></message>
    <message><source>excel-import: Starting row</source><translation>Starting row</translation></message>
    <message><source>excel-import: Ending row</source><translation>Ending row</translation></message>
    <message><source>excel-import: Begin</source><translation>Begin</translation></message>
    <message><source>excel-import: End</source><translation>End</translation></message>
    <message><source>excel-import: Text codec</source><translation>Text codec</translation></message>
    <message><source>excel-import: The workbook's texts are read in the encoding the workbook itself declares.</source><translation>The workbook's texts are read in the encoding the workbook itself declares, whatever codec is chosen here.</translation></message>
    <message><source>excel-import: Mask</source><translation>Mask</translation></message>
    <message><source>excel-import: Abort</source><translation>Abort</translation></message>
    <message><source>excel-import: You have to choose a valid Excel file to continue</source><translation>You have to choose a valid Excel file to continue</translation></message>
    <message><source>excel-import: No sheet in the excel file or unsupported file format.</source><translation>No sheet in the excel file or unsupported file format.</translation></message>
    <message><source>excel-import: You have to map at least one field to continue.</source><translation>You have to map at least one field to continue.</translation></message>
    <message><source>excel-import: The excel import process was successful.</source><translation>The excel import process was successful.</translation></message>
    <message><source>excel-import: The import is processing, abort first before closing the window.</source><translation>The import is processing, abort first before closing the window.</translation></message>
    <message><source>excel-import: You canceled the import. Press again the &quot;Import&quot; button to restart.</source><translation>You canceled the import. Press again the &quot;Import&quot; button to restart.</translation></message>
    <message><source>excel-import: Can't open the excel file or select the sheet index.</source><translation>Can't open the excel file or select the sheet index.</translation></message>
</context>
<context>
    <name>ExcelFieldMappingModel</name>
    <message><source>excel-import: Column Preview</source><translation>Column Preview</translation></message>
    <message><source>excel-import: Mask Field</source><translation>Mask Field</translation></message>
</context>
<context>
    <name>ExcelFieldMappingDelegate</name>
    <message><source>excel-import: Select a field...</source><translation>Select a field...</translation></message>
    <message><source>excel-import: Select a separator...</source><translation>Select a separator...</translation></message>
</context>
<context>
    <name>WebPublicationPropertyDialog</name>
    <message><source>publis_html_fields_tab</source><translation>Fields</translation></message>
    <message><source>visit_web_collection</source><translation>Visit</translation></message>
</context>
</TS>
