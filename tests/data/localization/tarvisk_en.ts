<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context><name>Greeting</name><message><source>Hello</source><translation>Hello (en)</translation></message></context>
<context><name>Greeting</name><message><source>Only English</source><translation>Only English (en)</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>de_country</source><translation>Germany (en)</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>source_language</source><translation>Source language</translation></message></context>
<context><name>BwLocalizationLanguagesChooser</name><message><source>target_language</source><translation>Target language</translation></message></context>
</TS>
