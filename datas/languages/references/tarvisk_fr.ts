<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TarviskTemplate</name>
    <message><source>template_title#book</source><translation>Livres</translation></message>
    <message><source>template_desc#book</source><translation>Romans, essais, albums de bande dessinée ou livres de cuisine : titre, auteur, éditeur, année, ISBN, couverture, résumé et votre propre note.</translation></message>
    <message><source>template_title#comics</source><translation>Bandes dessinées</translation></message>
    <message><source>template_desc#comics</source><translation>Albums et séries : série, tome, scénariste, dessinateur, éditeur, couverture et note.</translation></message>
    <message><source>template_title#video</source><translation>Films</translation></message>
    <message><source>template_desc#video</source><translation>Films et séries sur tout support : titre, réalisateur, année, durée, format, jaquette et synopsis.</translation></message>
    <message><source>template_title#cd</source><translation>Musique</translation></message>
    <message><source>template_desc#cd</source><translation>Albums en CD ou vinyle : artiste, titre, label, année, code-barres, pochette et pistes.</translation></message>
    <message><source>template_title#videogame</source><translation>Jeux vidéo</translation></message>
    <message><source>template_desc#videogame</source><translation>Jeux pour toutes les consoles et tous les ordinateurs : titre, plateforme, éditeur, année, code-barres, jaquette et histoire.</translation></message>
    <message><source>template_title#multimedia</source><translation>Multimédia</translation></message>
    <message><source>template_desc#multimedia</source><translation>Livres, films, musique et jeux dans une seule collection, chaque genre avec son propre masque.</translation></message>
    <message><source>template_title#empty</source><translation>Collection vierge</translation></message>
    <message><source>template_desc#empty</source><translation>Une collection sans masque, à concevoir de zéro.</translation></message>
</context>
<context>
    <name>NewCollectionTemplateDialog</name>
    <message><source>new-collection: define own collection title</source><translation>Définir votre propre collection</translation></message>
    <message><source>new-collection: define own collection description</source><translation>Partez d'une collection vierge : donnez-lui un nom, puis concevez son premier masque, la fiche de ses éléments, selon ce que vous collectionnez.</translation></message>
</context>
<context>
    <name>ViewDisplayData</name>
    <message><source>view_type_coverflow</source><translation>Défilement des pochettes</translation></message>
    <message><source>view_type_thumbnail</source><translation>Vignettes</translation></message>
    <message><source>view_type_table</source><translation>Tableau</translation></message>
</context>
<context>
    <name>WKViewInfoWidget</name>
    <message><source>sql_limit_reload</source><translation>Recharger sans limite</translation></message>
    <message><source>sql_limit_close</source><translation>Fermer</translation></message>
</context>
<context>
    <name>InspectorTabItemGeneral</name>
    <message><source>tab_type_text</source><translation>Texte</translation></message>
    <message><source>tab_type_gallery</source><translation>Images</translation></message>
    <message><source>tab_type_files</source><translation>Fichiers</translation></message>
</context>
<context>
    <name>NewTabDialog</name>
    <message><source>choose_tab_type</source><translation>Choisissez le type de l'onglet</translation></message>
</context>
<context>
    <name>ViewCustomizationDialog</name>
    <message><source>Customize main view</source><translation>Personnaliser la vue principale</translation></message>
    <message><source>Views tweaking</source><translation>Réglage des vues</translation></message>
    <message><source>Is categorized view</source><translation>Vue par catégories</translation></message>
    <message><source>View n %1</source><translation>Vue n°%1</translation></message>
    <message><source>Cancel</source><translation>Annuler</translation></message>
    <message><source>Ok</source><translation>Valider</translation></message>
    <message><source>Category sorting</source><translation>Tri par catégories</translation></message>
    <message><source>You have to set sorting categories in order to have grouped view</source><translation>Vous devez définir des catégories de tri pour obtenir une vue groupée</translation></message>
</context>
<context>
    <name>ViewColumnsEditorWidget</name>
    <message><source>Lists tweaking</source><translation>Réglage des listes</translation></message>
    <message><source>Category sorting</source><translation>Tri par catégories</translation></message>
    <message><source>No sorting categories</source><translation>Aucune catégorie de tri</translation></message>
    <message><source>You must not define the same field in multiple columns</source><translation>Un même champ ne peut pas figurer dans plusieurs colonnes</translation></message>
</context>
<context>
    <name>CategorySortingDialog</name>
    <message><source>You can  customize columns sortings...</source><translation>Vous pouvez personnaliser le tri des colonnes...</translation></message>
    <message><source>Custom sorting</source><translation>Tri personnalisé</translation></message>
    <message><source>Used in grouped view</source><translation>Utilisé dans la vue groupée</translation></message>
    <message><source>Ascendant default order</source><translation>Ordre croissant par défaut</translation></message>
    <message><source>Grouped view use first sorting field, you can customize format of this value</source><translation>La vue groupée utilise le premier champ de tri ; vous pouvez personnaliser le format de cette valeur</translation></message>
</context>
<context>
    <name>CategorySortingData</name>
    <message><source>Format date per day</source><translation>Date par jour</translation></message>
    <message><source>Format date per month</source><translation>Date par mois</translation></message>
    <message><source>Format date per year</source><translation>Date par année</translation></message>
</context>
<context>
    <name>BDGestSearchDriver</name>
    <message><source>Serie Filter</source><translation>Filtre par série</translation></message>
    <message><source>Edition Filter</source><translation>Filtre par édition</translation></message>
</context>
<context>
    <name>AbstractSearchDriver</name>
    <message><source>genre_undefined</source><translation>Non défini</translation></message>
</context>
<context>
    <name>UIExcelImport</name>
    <message><source>excel-import: Import</source><translation>Importer</translation></message>
    <message><source>excel-import: Choose an excel file to open.</source><translation>Choisissez le fichier Excel à ouvrir.</translation></message>
    <message><source>excel-import: Choose the sheet name and row range.</source><translation>Choisissez la feuille et les lignes à importer.</translation></message>
    <message><source>excel-import: Choose a mask and complete the fields mapping.</source><translation>Choisissez un masque et associez les colonnes à ses champs.</translation></message>
    <message><source>excel-import: Your data are being imported...</source><translation>Vos données sont en cours d'importation...</translation></message>
    <message><source>excel-import: You should use Excel 97 files to get the better import.</source><translation>Les classeurs Excel 97 à 2003 (.xls) s'importent le mieux.</translation></message>
    <message><source>excel-import: Sheet</source><translation>Feuille</translation></message>
    <message><source>excel-import: Starting row</source><translation>Première ligne</translation></message>
    <message><source>excel-import: Ending row</source><translation>Dernière ligne</translation></message>
    <message><source>excel-import: Begin</source><translation>Début</translation></message>
    <message><source>excel-import: End</source><translation>Fin</translation></message>
    <message><source>excel-import: Text codec</source><translation>Encodage du texte</translation></message>
    <message><source>excel-import: The workbook's texts are read in the encoding the workbook itself declares.</source><translation>Les textes du classeur sont lus dans l'encodage que le classeur déclare, quel que soit celui choisi ici.</translation></message>
    <message><source>excel-import: Mask</source><translation>Masque</translation></message>
    <message><source>excel-import: Abort</source><translation>Interrompre</translation></message>
    <message><source>excel-import: You have to choose a valid Excel file to continue</source><translation>Choisissez un fichier Excel valide pour continuer</translation></message>
    <message><source>excel-import: No sheet in the excel file or unsupported file format.</source><translation>Le fichier Excel n'a pas de feuille, ou son format n'est pas pris en charge.</translation></message>
    <message><source>excel-import: You have to map at least one field to continue.</source><translation>Associez au moins une colonne à un champ pour continuer.</translation></message>
    <message><source>excel-import: The excel import process was successful.</source><translation>L'importation Excel a réussi.</translation></message>
    <message><source>excel-import: The import is processing, abort first before closing the window.</source><translation>L'importation est en cours : interrompez-la avant de fermer la fenêtre.</translation></message>
    <message><source>excel-import: You canceled the import. Press again the &quot;Import&quot; button to restart.</source><translation>Vous avez interrompu l'importation. Appuyez de nouveau sur « Importer » pour la relancer.</translation></message>
    <message><source>excel-import: Can't open the excel file or select the sheet index.</source><translation>Impossible d'ouvrir le fichier Excel ou de choisir la feuille.</translation></message>
</context>
<context>
    <name>ExcelFieldMappingModel</name>
    <message><source>excel-import: Column Preview</source><translation>Aperçu de la colonne</translation></message>
    <message><source>excel-import: Mask Field</source><translation>Champ du masque</translation></message>
</context>
<context>
    <name>ExcelFieldMappingDelegate</name>
    <message><source>excel-import: Select a field...</source><translation>Choisissez un champ...</translation></message>
    <message><source>excel-import: Select a separator...</source><translation>Choisissez un séparateur...</translation></message>
</context>
</TS>
