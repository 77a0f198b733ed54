/* Share of a promotion's cost borne by the distributor, in percent. */
ALTER TABLE PROMOCIONES ADD PORCENTAJE_PARTICIPA_DISTRIB TNXPORCENTAJE
