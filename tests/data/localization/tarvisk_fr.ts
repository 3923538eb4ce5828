<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context><name>Greeting</name><message><source>Hello</source><translation>Bonjour</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>fr_language</source><translation>Français</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>ca_country</source><translation>Canada (fr)</translation></message></context>
</TS>
