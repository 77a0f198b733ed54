/* Share of a promotion's cost borne by the manufacturer, in percent. */
ALTER TABLE PROMOCIONES ADD PORCENTAJE_PARTICIPA_FABRICANTE TNXPORCENTAJE DEFAULT 100
