<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context><name>Greeting</name><message><source>Hello</source><translation>Bonjour</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>fr_language</source><translation>Français</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>ca_country</source><translation>Canada (fr)</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>source_language</source><translation>Langue source</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>Choose a language</source><translation>Choisir une langue</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>Add a language...</source><translation>Ajouter une langue...</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>Choose the source language and the target language.</source><translation>Choisissez la langue source et la langue cible.</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>ja_language</source><translation>Japonais</translation></message></context>
</TS>
