// Book of Shop (@e)

package com.shop;

import util.*;
import util.Money;

public class Book extends Product {
  public Money listPrice;
  private Author[] authors;
  public double weight() {
    return 0;
  }

  public double price(String currency, Money at) {
    return 0;
  }

  public String name() {
    return null;
  }

  public static class Page {
    public int number;
    public Format format;
  }

  public interface Visitor {
    public void visit(Page page);
  }

  public enum Format {
    HARDCOVER,
    PAPERBACK
  }
}
