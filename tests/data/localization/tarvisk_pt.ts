<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context><name>Greeting</name><message><source>Hello</source><translation>Olá</translation></message></context>
<context><name>BwLocalizationCountries</name><message><source>pt_language</source><translation>Português</translation></message></context>
</TS>
